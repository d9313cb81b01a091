// ORBIS_VEN.PKG_LAYOUT_EXP: when a label layout was last printed.
#include "OrbisRoutines.h"

#include "CallContext.h"

namespace orbis {

void addPkgLayoutExp(oracle::RoutineRegistry& registry)
{
    registry.addProcedure("ORBIS_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO", 1, 1,
                          [](oracle::CallContext& c, const std::vector<oracle::Value>& args) {
                              c.execute("UPDATE ORBIS_VEN.LAYOUT_EXP SET DATA_UTILIZACAO = SYSDATE "
                                        "WHERE ID_LAYOUT_EXP = :id_layout_exp",
                                        {{"id_layout_exp", args[0]}});
                              return oracle::Value::null();
                          });
}

} // namespace orbis
