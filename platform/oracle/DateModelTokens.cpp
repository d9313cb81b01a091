#include "DateModelTokens.h"

#include "Error.h"
#include "FormatModelText.h"

#include <array>

namespace oracle {

namespace {

using model_text::isAsciiAlphanumeric;
using model_text::startsWithIgnoringCase;

struct ElementName {
    std::string_view name;
    DateElement element;
    int width;
};

constexpr std::array kElementNames{
    ElementName{"YYYY", DateElement::Year, 4},         ElementName{"YYY", DateElement::Year, 3},
    ElementName{"YY", DateElement::Year, 2},           ElementName{"Y", DateElement::Year, 1},
    ElementName{"IYYY", DateElement::IsoYear, 4},      ElementName{"IYY", DateElement::IsoYear, 3},
    ElementName{"IY", DateElement::IsoYear, 2},        ElementName{"I", DateElement::IsoYear, 1},
    ElementName{"RRRR", DateElement::RoundYear, 4},    ElementName{"RR", DateElement::ShortRoundYear, 2},
    ElementName{"Q", DateElement::Quarter, 1},         ElementName{"MM", DateElement::Month, 2},
    ElementName{"MONTH", DateElement::MonthName, 0},   ElementName{"MON", DateElement::MonthAbbreviation, 0},
    ElementName{"WW", DateElement::WeekOfYear, 2},     ElementName{"IW", DateElement::IsoWeek, 2},
    ElementName{"W", DateElement::WeekOfMonth, 1},     ElementName{"DDD", DateElement::DayOfYear, 3},
    ElementName{"DD", DateElement::Day, 2},            ElementName{"D", DateElement::DayOfWeek, 1},
    ElementName{"DAY", DateElement::DayName, 0},       ElementName{"DY", DateElement::DayAbbreviation, 0},
    ElementName{"J", DateElement::Julian, 7},          ElementName{"HH24", DateElement::Hour24, 2},
    ElementName{"HH12", DateElement::Hour12, 2},       ElementName{"HH", DateElement::Hour12, 2},
    ElementName{"MI", DateElement::Minute, 2},         ElementName{"SS", DateElement::Second, 2},
    ElementName{"SSSSS", DateElement::SecondOfDay, 5}, ElementName{"AM", DateElement::Meridian, 0},
    ElementName{"PM", DateElement::Meridian, 0},       ElementName{"A.M.", DateElement::Meridian, 0},
    ElementName{"P.M.", DateElement::Meridian, 0},     ElementName{"FM", DateElement::FillMode, 0},
    ElementName{"FX", DateElement::FormatExact, 0},
};

const ElementName* longestElementAt(std::string_view rest)
{
    const ElementName* best = nullptr;
    for (const ElementName& e : kElementNames)
        if (startsWithIgnoringCase(rest, e.name) && (!best || e.name.size() > best->name.size()))
            best = &e;
    return best;
}

} // namespace

std::vector<DateToken> tokenizeDateModel(std::string_view model)
{
    std::vector<DateToken> tokens;
    size_t i = 0;
    while (i < model.size()) {
        if (model[i] == '"') {
            const size_t close = model.find('"', i + 1);
            if (close == std::string_view::npos)
                throw Error(1821, "date format not recognized");
            tokens.push_back({DateElement::Quoted, std::string(model.substr(i + 1, close - i - 1))});
            i = close + 1;
        } else if (!isAsciiAlphanumeric(model[i])) {
            tokens.push_back({DateElement::Separator, std::string(1, model[i])});
            ++i;
        } else {
            const ElementName* match = longestElementAt(model.substr(i));
            if (!match)
                throw Error(1821, "date format not recognized");
            tokens.push_back({match->element, std::string(model.substr(i, match->name.size())), match->width});
            i += match->name.size();
        }
    }
    return tokens;
}

} // namespace oracle
