// libFuzzer target: the tokenizer and translator, on any text, end with a translation or an
// oracle::Error: never a crash, a sanitizer report, a hang, or a translation out of proportion
// to the statement (each operator may become a call, nothing more).
#include "Catalog.h"
#include "Error.h"
#include "RoutineRegistry.h"
#include "Translator.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// A plant of two schemas with one table, so that names resolve as they would in the station.
class PlantNames : public oracle::NameResolver {
public:
    bool isSchema(const std::string& upperName) const override
    {
        return upperName == "ORBIS" || upperName == "ORBIS_PCP";
    }
    std::optional<std::string> unqualifiedTable(const std::string& upperName) override
    {
        if (upperName == "LINHA")
            return "ORBIS_PCP__LINHA";
        return std::nullopt;
    }
    std::optional<std::string> unqualifiedSequence(const std::string& upperName) override
    {
        if (upperName == "SQ_LINHA")
            return "ORBIS_PCP.SQ_LINHA";
        return std::nullopt;
    }
    std::vector<oracle::ColumnInfo> columns(const std::string& physicalTable) override
    {
        if (physicalTable != "ORBIS_PCP__LINHA")
            return {};
        return {{.name = "ID", .conversion = 'N'},
                {.name = "DESCRICAO", .conversion = 'T'},
                {.name = "DATA_CRIACAO", .conversion = 'D'}};
    }
    bool isTemporary(const std::string& physicalTable) override { return physicalTable == "ORBIS__CLAUSULA_IN"; }
};

const oracle::RoutineRegistry& routines()
{
    static const oracle::RoutineRegistry registry = [] {
        oracle::RoutineRegistry r;
        r.addPackageVariable("ORBIS.PKG_ORBIS.V_EMPRESA", oracle::Value::integer(1));
        r.addFunction("ORBIS.PKG_ORBIS.GET_EMPRESA", 0, 0,
                      [](oracle::CallContext&, const std::vector<oracle::Value>&) { return oracle::Value::null(); });
        r.addProcedure("ORBIS.PKG_ORBIS.SET_EMPRESA", 1, 1,
                       [](oracle::CallContext&, const std::vector<oracle::Value>&) { return oracle::Value::null(); });
        return r;
    }();
    return registry;
}

size_t translatedSize(const oracle::Translation& t)
{
    size_t size = t.sql.size();
    for (const auto& step : t.steps)
        if (step.statement)
            size += translatedSize(*step.statement);
    return size;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string_view sql(reinterpret_cast<const char*>(data), size);
    PlantNames names;
    oracle::Translator translator(names, routines());
    try {
        const auto translation = translator.translate(sql);
        // A one-byte operator becomes a decimal call around operands that may each get a
        // conversion or a divisor check: a few dozen bytes out per byte in at worst. Growth that
        // is not linear soon passes 64 times the statement.
        if (translatedSize(*translation) > 64 * size + 256)
            std::abort();
    } catch (const oracle::Error&) {
    }
    return 0;
}
