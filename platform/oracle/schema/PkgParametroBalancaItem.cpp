// ORBIS_PCP.PKG_PARAMETRO_BALANCA_ITEM: the serial port a workstation found its scale on.
#include "OrbisRoutines.h"
#include "RoutineArguments.h"

#include "Error.h"

namespace orbis {

void addPkgParametroBalancaItem(oracle::RoutineRegistry& registry)
{
    registry.addProcedure(
        "ORBIS_PCP.PKG_PARAMETRO_BALANCA_ITEM.SETAR_PORTA_SERIAL_BALANCA", 2, 2,
        [](oracle::CallContext& c, const std::vector<oracle::Value>& args) {
            const std::int64_t changed = c.execute(
                "UPDATE ORBIS_PCP.PARAMETRO_BALANCA_ITEM SET PORTA = :porta WHERE ID_PARAMETRO_BALANCA_ITEM = :item",
                {{"porta", oracle::Value::text(trimmed(textArgument(c, args, 1)))}, {"item", args[0]}});
            if (changed == 0)
                throw oracle::Error(20001,
                                    "Item de parâmetro de balança " + textArgument(c, args, 0)
                                        + " não cadastrado: porta serial não gravada.");
            return oracle::Value::null();
        });
}

} // namespace orbis
