#pragma once
// A value as Oracle turns it into text without a format model: numbers and dates under the
// session's NLS settings, NULL as nothing.
#include "NlsSettings.h"
#include "Value.h"

#include <string>

namespace oracle {

std::string displayText(const Value& value, const NlsSettings& nls);

} // namespace oracle
