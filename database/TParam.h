#pragma once
// One named parameter of a query and the value bound to it. The setter used decides how the
// value travels: AsFloat as a double (identifiers, codes, quantities, weights), AsInteger as a
// 32-bit integer, AsString as text, AsDateTime as a date; Clear binds a null. A parameter never
// set is not bound, and the server refuses the statement.
#include "Variant.h"

#include <QString>

class TParam {
public:
    explicit TParam(const QString& name) : name_(name) {}

    // As first written in the statement, without the colon.
    const QString& Name() const { return name_; }

    void setAsFloat(double value) { value_ = TVariant(value); }
    void setAsInteger(qint32 value) { value_ = TVariant(int(value)); }
    void setAsString(const QString& value) { value_ = TVariant(value); }
    void setAsDateTime(TDateTime value) { value_ = TVariant::date(value); }
    void Clear() { value_ = TVariant::null(); }
    // Binds the variant as it is; its type decides how it travels.
    void setValue(const TVariant& value) { value_ = value; }

    // Empty when never set; Null after Clear.
    const TVariant& Value() const { return value_; }
    bool Bound() const { return !value_.isEmpty(); }
    bool IsNull() const { return value_.isNull() || value_.isEmpty(); }

private:
    QString name_;
    TVariant value_;
};
