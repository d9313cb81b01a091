#pragma once
// Day and month names of the date languages (NLS_DATE_LANGUAGE) the plant's sessions use.
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace oracle {

enum class DateLanguage { American, English, BrazilianPortuguese, Portuguese };

// The language an NLS_DATE_LANGUAGE value names, in any case and without surrounding blanks.
std::optional<DateLanguage> dateLanguageNamed(std::string_view name);
// The same for a session setting: ORA-12705 for a language Oracle would not find.
DateLanguage sessionDateLanguage(std::string_view name);

// Names in upper case, as Oracle keeps them; days from Sunday.
struct DateNames {
    std::array<std::string_view, 12> months;
    std::array<std::string_view, 12> monthAbbreviations;
    std::array<std::string_view, 7> days;
    std::array<std::string_view, 7> dayAbbreviations;
};

const DateNames& dateNames(DateLanguage language);

// Characters of the longest name of the list: DAY and MONTH are padded to it.
size_t widestName(std::span<const std::string_view> names);

struct NameMatch {
    int index;
    size_t length; // bytes of the text the name took
};

// The name of the list the text starts with, compared without regard to case; the longest wins.
std::optional<NameMatch> matchName(std::string_view text, std::span<const std::string_view> names);

} // namespace oracle
