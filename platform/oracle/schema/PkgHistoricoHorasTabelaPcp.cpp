// ORBIS_PCP.PKG_HISTORICO_HORAS_TABELA_PCP: an order's production-control state from its periods.
#include "OrbisRoutines.h"

#include "CallContext.h"

namespace orbis {

namespace {

// 'N' never started, 'F' closed, 'S' being produced now, 'A' started and between periods.
char controlState(oracle::CallContext& c, const oracle::Value& ordem)
{
    const oracle::ResultRows periods =
        c.query("SELECT DATA_FECHAMENTO, DATA_ENCERRAMENTO FROM ORBIS_PCP.HISTORICO_HORAS_TABELA_PCP "
                "WHERE ID_TABELA_PCP = :ordem ORDER BY DATA_ABERTURA DESC, ID_HISTORICO_HORAS_TABELA_PCP DESC",
                {{"ordem", ordem}});
    if (periods.rows.empty())
        return 'N';
    for (const auto& period : periods.rows)
        if (!period.at(1).isNull())
            return 'F';
    return periods.rows.front().at(0).isNull() ? 'S' : 'A';
}

} // namespace

void addPkgHistoricoHorasTabelaPcp(oracle::RoutineRegistry& registry)
{
    using oracle::CallContext;
    using oracle::Value;
    registry.addFunction("ORBIS_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO", 1, 1,
                         [](CallContext& c, const std::vector<Value>& args) {
                             if (args[0].isNull())
                                 return Value::null();
                             return Value::text(std::string(1, controlState(c, args[0])));
                         });
    registry.addFunction("ORBIS_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP", 1, 1,
                         [](CallContext& c, const std::vector<Value>& args) {
                             if (args[0].isNull())
                                 return Value::null();
                             switch (controlState(c, args[0])) {
                             case 'N':
                                 return Value::text("Não Iniciada");
                             case 'F':
                                 return Value::text("Encerrada");
                             default:
                                 return Value::text("Iniciada");
                             }
                         });
}

} // namespace orbis
