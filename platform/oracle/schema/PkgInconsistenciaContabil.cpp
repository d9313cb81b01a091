// ORBIS_FIS.PKG_INCONSISTENCIA_CONTABIL: the inconsistencies of a failed accounting posting, from
// the user's log to the report table and cleared once reported.
#include "OrbisRoutines.h"

#include "CallContext.h"

namespace orbis {

void addPkgInconsistenciaContabil(oracle::RoutineRegistry& registry)
{
    using oracle::CallContext;
    using oracle::Value;
    registry.addProcedure("ORBIS_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, 0,
                          [](CallContext& c, const std::vector<Value>&) {
                              c.execute("DELETE ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE USUARIO = USER");
                              c.execute(
                                  "INSERT INTO ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO "
                                  "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, USUARIO) "
                                  "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, USUARIO "
                                  "FROM ORBIS_FIS.LOG_INCONSISTENCIA_CONTABIL WHERE USUARIO = USER");
                              return Value::null();
                          });
    registry.addProcedure("ORBIS_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, 0,
                          [](CallContext& c, const std::vector<Value>&) {
                              c.execute("DELETE ORBIS_FIS.LOG_INCONSISTENCIA_CONTABIL WHERE USUARIO = USER");
                              return Value::null();
                          });
}

} // namespace orbis
