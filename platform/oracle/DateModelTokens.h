#pragma once
// The elements of an Oracle date format model, as TO_CHAR and TO_DATE read them.
#include <string>
#include <string_view>
#include <vector>

namespace oracle {

enum class DateElement {
    // Modifiers and text
    FillMode, FormatExact, Separator, Quoted,
    // Numbers
    Year, IsoYear, RoundYear, ShortRoundYear, Quarter, Month, WeekOfYear, IsoWeek, WeekOfMonth,
    DayOfYear, Day, DayOfWeek, Julian, Hour24, Hour12, Minute, Second, SecondOfDay,
    // Words
    MonthName, MonthAbbreviation, DayName, DayAbbreviation, Meridian,
};

struct DateToken {
    DateElement element;
    std::string text; // separator or quoted text; the model's spelling for elements
    int width = 0;    // digits of a number element: YYYY 4, YYY 3, Y 1, DDD 3, J 7, SSSSS 5 ...
};

// Elements in any case, the longest name first (DDD before DD, SSSSS before SS); blanks and
// punctuation are separators, "text" is copied. ORA-01821 for other letters or an open quote.
std::vector<DateToken> tokenizeDateModel(std::string_view model);

// 10 to the token's width: YYY shows, and reads, a year modulo 1000.
inline int widthModulus(const DateToken& token)
{
    int modulus = 1;
    for (int i = 0; i < token.width; ++i)
        modulus *= 10;
    return modulus;
}

inline bool isNumberElement(DateElement e)
{
    return e >= DateElement::Year && e <= DateElement::SecondOfDay;
}

inline bool isDateElement(DateElement e)
{
    return e >= DateElement::Year;
}

} // namespace oracle
