// ORBIS.PKG_ORBIS, the session's current company, and ORBIS.SET_NLS_PARAMETERS, the session's
// national-language settings taken from the database's settings.
#include "OrbisRoutines.h"
#include "RoutineArguments.h"

#include "DateFormatModels.h"
#include "Error.h"

namespace orbis {

namespace {

const std::string kEmpresa = "ORBIS.PKG_ORBIS.V_EMPRESA";

// The session's settings with those the database stores replacing them.
oracle::NlsSettings storedNls(oracle::CallContext& context)
{
    oracle::NlsSettings nls = context.state().nls();
    const oracle::ResultRows settings =
        context.query("SELECT NOME, VALOR FROM ORBIS.CONFIGURACAO_BANCO "
                      "WHERE NOME IN ('NLS_NUMERIC_CHARACTERS', 'NLS_DATE_FORMAT', 'NLS_DATE_LANGUAGE') "
                      "AND VALOR IS NOT NULL");
    for (const auto& row : settings.rows) {
        const std::string name = row.at(0).asText();
        const std::string value = row.at(1).asText();
        if (name == "NLS_NUMERIC_CHARACTERS") {
            if (value.size() != 2 || value[0] == value[1])
                throw oracle::Error(12705, "Cannot access NLS data files or invalid environment specified");
            nls.decimalChar = value[0];
            nls.groupChar = value[1];
        } else if (name == "NLS_DATE_LANGUAGE") {
            nls.dateLanguage = oracle::sessionDateLanguage(value);
        } else {
            oracle::formatDate(0, value, nls); // a format the session could not use fails here, not later
            nls.dateFormat = value;
        }
    }
    return nls;
}

} // namespace

void addPkgOrbis(oracle::RoutineRegistry& registry)
{
    using oracle::CallContext;
    using oracle::Value;
    registry.addPackageVariable(kEmpresa, Value::null());
    registry.addProcedure("ORBIS.PKG_ORBIS.SET_EMPRESA", 1, 1, [](CallContext& c, const std::vector<Value>& args) {
        const auto codigo = numberArgument(c, args, 0);
        c.state().setPackageVariable(kEmpresa, codigo ? numberValue(*codigo) : Value::null());
        return Value::null();
    });
    registry.addFunction("ORBIS.PKG_ORBIS.GET_EMPRESA", 0, 0,
                         [](CallContext& c, const std::vector<Value>&) { return c.state().packageVariable(kEmpresa); });
    registry.addProcedure("ORBIS.SET_NLS_PARAMETERS", 0, 0, [](CallContext& c, const std::vector<Value>&) {
        c.state().setNls(storedNls(c));
        return Value::null();
    });
}

} // namespace orbis
