#include "ShiftCounters.h"

#include "ContadoresTurno.h"
#include "DemoDatabase.h"
#include "Session.h"
#include "TDataModule_Library.h"

QString shiftCounters(oracle::Session& session, const QString& lineDescription)
{
    oracle::Cursor line = session.query(
        "SELECT ID_LINHA_PRODUCAO, CODIGO_EMPRESA FROM ORBIS_PCP.LINHA_PRODUCAO WHERE DESCRICAO = :line",
        {{"line", oracle::Value::text(lineDescription.toStdString())}});
    if (!line.next())
        return {};
    const int id = static_cast<int>(line.value(0).asInteger());
    const double company = line.value(1).asDouble();
    line.close();
    const std::unique_ptr<TDataModule_Library> dataModule = attachModuleConnection(session);
    return ContadoresTurno::TContagemTurno().Ler(company, id).Texto();
}
