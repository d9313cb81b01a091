// ORBIS.PKG_ERRO.MENSAGEM_ERRO: the message a user sees for a raw error text.
#include "OrbisRoutines.h"
#include "RoutineArguments.h"

#include <algorithm>
#include <cctype>

namespace orbis {

namespace {

// Position of the first "ORA-nnnnn: " in text; npos when there is none.
size_t findOracleCode(const std::string& text)
{
    for (size_t at = text.find("ORA-"); at != std::string::npos; at = text.find("ORA-", at + 1)) {
        const bool digits = at + 11 <= text.size()
            && std::all_of(text.begin() + at + 4, text.begin() + at + 9,
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        if (digits && text.compare(at + 9, 2, ": ") == 0)
            return at;
    }
    return std::string::npos;
}

// What an Oracle message names between its first parentheses, without quotes and in upper case:
// the constraint, or the column of ORA-01400.
std::string namedObject(const std::string& line)
{
    const auto open = line.find('(');
    const auto close = line.find(')', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos)
        return {};
    std::string object;
    for (char c : line.substr(open + 1, close - open - 1))
        if (c != '"')
            object += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return trimmed(object);
}

oracle::Value userMessage(oracle::CallContext& c, const oracle::Value& raw)
{
    const std::string text = raw.isNull() ? std::string() : raw.asText();
    const size_t at = findOracleCode(text);
    if (at == std::string::npos) {
        const std::string plain = trimmed(text);
        return plain.empty() ? oracle::Value::null() : oracle::Value::text(plain);
    }
    const int code = std::stoi(text.substr(at + 4, 5));
    const std::string line = trimmed(text.substr(at + 11, text.find_first_of("\r\n", at) - (at + 11)));
    const oracle::ResultRows rows = c.query(
        "SELECT MENSAGEM FROM ORBIS.TRADUCAO_ERRO WHERE CODIGO_ERRO = :codigo AND (OBJETO = :objeto OR OBJETO IS NULL) "
        "ORDER BY CASE WHEN OBJETO IS NULL THEN 1 ELSE 0 END",
        {{"codigo", oracle::Value::integer(code)}, {"objeto", oracle::Value::text(namedObject(line))}});
    if (!rows.rows.empty())
        return rows.rows.front().front();
    return line.empty() ? oracle::Value::null() : oracle::Value::text(line);
}

} // namespace

void addPkgErro(oracle::RoutineRegistry& registry)
{
    registry.addFunction(
        "ORBIS.PKG_ERRO.MENSAGEM_ERRO", 1, 1,
        [](oracle::CallContext& c, const std::vector<oracle::Value>& args) { return userMessage(c, args[0]); });
}

} // namespace orbis
