// ORBIS_PCP.PKG_LOTE_ENTRADA: the package variables a label rollback sets while it deletes the
// production entry of a label that could not be printed, and the trigger that records that entry
// with its reason.
#include "OrbisRoutines.h"

#include "Session.h"

namespace orbis {

void addPkgLoteEntrada(oracle::RoutineRegistry& registry)
{
    registry.addPackageVariable("ORBIS_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO", oracle::Value::integer(0));
    registry.addPackageVariable("ORBIS_PCP.PKG_LOTE_ENTRADA.V_MOTIVO_NAO_IMPRESSAO", oracle::Value::null());
}

void createPkgLoteEntradaTriggers(oracle::Session& session)
{
    session.executeNative(R"sql(
CREATE TRIGGER ORBIS_PCP__TRG_LOTE_ENTRADA_CANCELADO
AFTER DELETE ON ORBIS_PCP__LOTE_ENTRADA
WHEN ORA_PKGVAR('ORBIS_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO') = 1
BEGIN
    INSERT INTO ORBIS_PCP__LOTE_ENTRADA_CANCELADO
        (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, DATA_PRODUCAO, ID_TABELA_PCP,
         ID_ITEM_TABELA_PCP, ID_LINHA_PRODUCAO, NOME_TERMINAL, MOTIVO, USUARIO, DATA_CANCELAMENTO)
    VALUES
        (OLD.ID_LOTE_ENTRADA, OLD.NUMERO_CAIXA, OLD.SEQUENCIAL_PRODUTO, OLD.PESO, OLD.DATA_PRODUCAO,
         OLD.ID_TABELA_PCP, OLD.ID_ITEM_TABELA_PCP, OLD.ID_LINHA_PRODUCAO, OLD.NOME_TERMINAL,
         ORA_PKGVAR('ORBIS_PCP.PKG_LOTE_ENTRADA.V_MOTIVO_NAO_IMPRESSAO'), ORA_USER(), ORA_SYSDATE());
END)sql");
}

} // namespace orbis
