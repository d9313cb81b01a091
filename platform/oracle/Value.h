#pragma once
// One value crossing the embedded database's interface: a bound parameter or a fetched column.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace oracle {

enum class ValueType { Null, Integer, Real, Text, Blob, Date };

class Value {
public:
    using Blob = std::vector<std::uint8_t>;

    Value() = default;
    static Value null() { return Value(); }
    static Value integer(std::int64_t v) { return Value(ValueType::Integer, v); }
    static Value real(double v) { return Value(ValueType::Real, v); }
    static Value text(std::string v) { return Value(ValueType::Text, std::move(v)); }
    static Value blob(Blob v) { return Value(ValueType::Blob, std::move(v)); }
    // days since 1899-12-30, the fraction being the time of day
    static Value date(double days) { return Value(ValueType::Date, days); }

    ValueType type() const { return type_; }
    bool isNull() const { return type_ == ValueType::Null; }
    bool isNumber() const { return type_ == ValueType::Integer || type_ == ValueType::Real; }

    // Numeric view of Integer, Real and Date values; 0 for the others.
    double asDouble() const;
    std::int64_t asInteger() const;
    // Text of Text values; the plain decimal form of numbers (as SQLite prints them) otherwise;
    // empty for null.
    std::string asText() const;
    const Blob& asBlob() const;

    bool operator==(const Value& other) const = default;

private:
    template <typename T>
    Value(ValueType type, T v) : type_(type), data_(std::move(v)) {}

    ValueType type_ = ValueType::Null;
    std::variant<std::monostate, std::int64_t, double, std::string, Blob> data_;
};

} // namespace oracle
