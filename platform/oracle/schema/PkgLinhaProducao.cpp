// ORBIS_PCP.PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO: whether an order shows to the shift working now.
#include "OrbisRoutines.h"
#include "RoutineArguments.h"

#include "CivilTime.h"
#include "Error.h"

#include <cstdio>

namespace orbis {

namespace {

// Minutes since midnight of an 'HH24:MI' time.
int minutesOf(const std::string& time, const oracle::Value& turno)
{
    int hours = -1, minutes = -1;
    char end = '\0';
    if (std::sscanf(time.c_str(), "%d:%d%c", &hours, &minutes, &end) != 2 || hours < 0 || hours > 23 || minutes < 0
        || minutes > 59)
        throw oracle::Error(20005, "Turno " + turno.asText() + " com horário inválido: '" + time + "' (use HH24:MI).");
    return hours * 60 + minutes;
}

oracle::Value visibleToShift(oracle::CallContext& c, const std::vector<oracle::Value>& args)
{
    const std::string mode = trimmed(textArgument(c, args, 2));
    if (mode != "I" && mode != "i")
        throw oracle::Error(20004, "Modo de verificação de turno desconhecido: '" + mode + "'.");
    const oracle::ResultRows rows =
        c.query("SELECT T.ID_TURNO, T.HORA_INICIO, T.HORA_FIM FROM ORBIS_PCP.TABELA_PCP O "
                "JOIN ORBIS_PCP.TURNO T ON T.ID_TURNO = O.ID_TURNO "
                "JOIN ORBIS_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = :linha AND L.CONTROLA_OP_TURNO = 1 "
                "WHERE O.ID_TABELA_PCP = :ordem",
                {{"ordem", args[0]}, {"linha", args[1]}});
    if (rows.rows.empty())
        return oracle::Value::null();
    const auto& turno = rows.rows.front();
    const int start = minutesOf(turno.at(1).asText(), turno.at(0));
    const int end = minutesOf(turno.at(2).asText(), turno.at(0));
    const oracle::CivilTime now = oracle::fromDayCount(c.state().sysdate());
    const int minute = now.hour * 60 + now.minute;
    const bool inside = start <= end ? (minute >= start && minute < end) : (minute >= start || minute < end);
    return oracle::Value::integer(inside ? 1 : 0);
}

} // namespace

void addPkgLinhaProducao(oracle::RoutineRegistry& registry)
{
    registry.addFunction("ORBIS_PCP.PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO", 3, 3, visibleToShift);
}

} // namespace orbis
