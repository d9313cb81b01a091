#include "RoutineArguments.h"

#include "DateFormatModels.h"
#include "DisplayText.h"
#include "NumberFormatModels.h"

#include <cmath>

namespace orbis {

std::optional<double> numberArgument(oracle::CallContext& context, const std::vector<oracle::Value>& args, size_t i)
{
    if (i >= args.size() || args[i].isNull())
        return std::nullopt;
    if (args[i].type() == oracle::ValueType::Text)
        return oracle::parseNumber(args[i].asText(), context.state().nls());
    return args[i].asDouble();
}

std::optional<double> dateArgument(oracle::CallContext& context, const std::vector<oracle::Value>& args, size_t i)
{
    if (i >= args.size() || args[i].isNull())
        return std::nullopt;
    if (args[i].type() == oracle::ValueType::Text)
    {
        const oracle::NlsSettings nls = context.state().nls();
        return oracle::parseDate(args[i].asText(), nls.dateFormat, nls);
    }
    return args[i].asDouble();
}

std::string textArgument(oracle::CallContext& context, const std::vector<oracle::Value>& args, size_t i)
{
    if (i >= args.size())
        return {};
    return oracle::displayText(args[i], context.state().nls());
}

oracle::Value numberValue(double number)
{
    if (std::floor(number) == number && std::fabs(number) < 9.0e15)
        return oracle::Value::integer(static_cast<std::int64_t>(number));
    return oracle::Value::real(number);
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace orbis
