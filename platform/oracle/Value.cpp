#include "Value.h"

#include <cstdio>

namespace oracle {

double Value::asDouble() const
{
    if (auto* i = std::get_if<std::int64_t>(&data_))
        return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&data_))
        return *d;
    return 0.0;
}

std::int64_t Value::asInteger() const
{
    if (auto* i = std::get_if<std::int64_t>(&data_))
        return *i;
    if (auto* d = std::get_if<double>(&data_))
        return static_cast<std::int64_t>(*d);
    return 0;
}

std::string Value::asText() const
{
    switch (type_) {
    case ValueType::Text:
        return std::get<std::string>(data_);
    case ValueType::Integer:
        return std::to_string(std::get<std::int64_t>(data_));
    case ValueType::Real:
    case ValueType::Date: {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.15g", std::get<double>(data_));
        return buf;
    }
    case ValueType::Blob: {
        const auto& b = std::get<Blob>(data_);
        return std::string(b.begin(), b.end());
    }
    case ValueType::Null:
        break;
    }
    return {};
}

const Value::Blob& Value::asBlob() const
{
    static const Blob empty;
    if (auto* b = std::get_if<Blob>(&data_))
        return *b;
    return empty;
}

} // namespace oracle
