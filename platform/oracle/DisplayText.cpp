#include "DisplayText.h"

#include "DateFormatModels.h"
#include "NumberFormatModels.h"

namespace oracle {

std::string displayText(const Value& value, const NlsSettings& nls)
{
    switch (value.type()) {
    case ValueType::Date:
        return formatDate(value.asDouble(), nls.dateFormat, nls);
    case ValueType::Integer:
    case ValueType::Real:
        return numberToText(value.asDouble(), nls);
    case ValueType::Blob:
        return "<BLOB " + std::to_string(value.asBlob().size()) + " bytes>";
    default:
        return value.asText();
    }
}

} // namespace oracle
