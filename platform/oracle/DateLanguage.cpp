#include "DateLanguage.h"

#include "Error.h"
#include "FormatModelText.h"
#include "Utf8Text.h"

#include <algorithm>
#include <string>
#include <utility>

namespace oracle {

namespace {

// American and English name days and months alike.
constexpr DateNames kEnglish{
    {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER", "OCTOBER",
     "NOVEMBER", "DECEMBER"},
    {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"},
    {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"},
    {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"},
};

// Brazilian Portuguese and Portuguese share their day and month names.
constexpr DateNames kPortuguese{
    {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO",
     "NOVEMBRO", "DEZEMBRO"},
    {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"},
    {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA", "SEXTA-FEIRA", "SÁBADO"},
    {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"},
};

} // namespace

std::optional<DateLanguage> dateLanguageNamed(std::string_view name)
{
    static constexpr std::pair<std::string_view, DateLanguage> kLanguages[] = {
        {"AMERICAN", DateLanguage::American},
        {"ENGLISH", DateLanguage::English},
        {"BRAZILIAN PORTUGUESE", DateLanguage::BrazilianPortuguese},
        {"PORTUGUESE", DateLanguage::Portuguese},
    };
    const std::string upper = mapCase(model_text::trimBlanks(name), CaseMode::Upper);
    for (const auto& [languageName, language] : kLanguages)
        if (upper == languageName)
            return language;
    return std::nullopt;
}

DateLanguage sessionDateLanguage(std::string_view name)
{
    const auto language = dateLanguageNamed(name);
    if (!language)
        throw Error(12705, "Cannot access NLS data files or invalid environment specified");
    return *language;
}

const DateNames& dateNames(DateLanguage language)
{
    return language == DateLanguage::American || language == DateLanguage::English ? kEnglish : kPortuguese;
}

size_t widestName(std::span<const std::string_view> names)
{
    size_t width = 0;
    for (std::string_view name : names)
        width = std::max(width, static_cast<size_t>(countChars(name)));
    return width;
}

std::optional<NameMatch> matchName(std::string_view text, std::span<const std::string_view> names)
{
    std::optional<NameMatch> best;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string_view name = names[i];
        if (text.size() < name.size() || (best && best->length >= name.size()))
            continue;
        if (mapCase(text.substr(0, name.size()), CaseMode::Upper) == name)
            best = NameMatch{static_cast<int>(i), name.size()};
    }
    return best;
}

} // namespace oracle
