// ORBIS_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE: a separation lot's label text from the slaughter
// destination's pattern.
#include "OrbisRoutines.h"
#include "RoutineArguments.h"

#include "CivilTime.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace orbis {

namespace {

const std::string kPadraoSemFormatacao = "DDMMAA-LLL";

std::string zeroPadded(const std::string& digits, size_t width)
{
    return digits.size() >= width ? digits : std::string(width - digits.size(), '0') + digits;
}

std::string twoDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

bool startsWith(const std::string& text, size_t at, const char* word)
{
    return text.compare(at, std::char_traits<char>::length(word), word) == 0;
}

std::string formatLotLabel(std::string pattern, const std::optional<oracle::CivilTime>& date,
                           const std::string& produto, const std::string& lote)
{
    if (trimmed(pattern).empty())
        pattern = kPadraoSemFormatacao;
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '"') {
            const size_t close = pattern.find('"', i + 1);
            out += pattern.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? pattern.size() : close + 1;
        } else if (startsWith(pattern, i, "AAAA") || startsWith(pattern, i, "YYYY")) {
            out += date ? std::to_string(date->year) : "";
            i += 4;
        } else if (startsWith(pattern, i, "AA") || startsWith(pattern, i, "YY")) {
            out += date ? twoDigits(date->year) : "";
            i += 2;
        } else if (startsWith(pattern, i, "DD") || startsWith(pattern, i, "MM")) {
            out += date ? twoDigits(c == 'D' ? date->day : date->month) : "";
            i += 2;
        } else if (c == 'P' || c == 'L') {
            size_t run = 0;
            while (i + run < pattern.size() && pattern[i + run] == c)
                ++run;
            const std::string& value = c == 'P' ? produto : lote;
            out += value.empty() ? "" : zeroPadded(value, run);
            i += run;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

oracle::Value etiquetaLote(oracle::CallContext& c, const std::vector<oracle::Value>& args)
{
    std::optional<oracle::CivilTime> date;
    if (const auto day = dateArgument(c, args, 0))
        date = oracle::fromDayCount(*day);
    const auto lote = numberArgument(c, args, 2);
    const std::string sequencia = lote ? std::to_string(static_cast<long long>(std::trunc(*lote))) : std::string();
    const std::string text =
        formatLotLabel(textArgument(c, args, 3), date, trimmed(textArgument(c, args, 1)), sequencia);
    return text.empty() ? oracle::Value::null() : oracle::Value::text(text);
}

} // namespace

void addPkgLoteSeparacao(oracle::RoutineRegistry& registry)
{
    registry.addFunction("ORBIS_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE", 4, 4, etiquetaLote);
}

} // namespace orbis
