#pragma once
// Arguments of the plant database's stored routines, read as Oracle converts them implicitly:
// texts to numbers and numbers to texts under the session's NLS settings.
#include "CallContext.h"
#include "Value.h"

#include <optional>
#include <string>
#include <vector>

namespace orbis {

// Argument i as a number; nullopt when it is null or missing. ORA-01722 for a text that is no number.
std::optional<double> numberArgument(oracle::CallContext& context, const std::vector<oracle::Value>& args, size_t i);
// Argument i as a date (day count); nullopt when it is null or missing. A text is read with the
// session's NLS_DATE_FORMAT.
std::optional<double> dateArgument(oracle::CallContext& context, const std::vector<oracle::Value>& args, size_t i);
// Argument i as text; empty when it is null or missing.
std::string textArgument(oracle::CallContext& context, const std::vector<oracle::Value>& args, size_t i);
// A number as the database returns it: an integer when it has no fraction.
oracle::Value numberValue(double number);
// The text without leading and trailing blanks.
std::string trimmed(const std::string& text);

} // namespace orbis
