#include "TField.h"

#include "TQuery.h"

QString TField::FieldName() const
{
    return query_->fieldName(index_);
}

const TVariant& TField::value() const
{
    return query_->currentValue(index_);
}

bool TField::IsNull() const
{
    return value().isNull() || value().isEmpty();
}

double TField::AsFloat() const
{
    return IsNull() ? 0.0 : value().toDouble();
}

qint32 TField::AsInteger() const
{
    return IsNull() ? 0 : value().toInt();
}

QString TField::AsString() const
{
    return value().toString();
}

TDateTime TField::AsDateTime() const
{
    return IsNull() ? 0.0 : value().toDateTime();
}

TVariant TField::AsVariant() const
{
    return IsNull() ? TVariant::null() : value();
}

QByteArray TField::AsBytes() const
{
    return IsNull() ? QByteArray() : value().toBytes();
}

void TField::setAsFloat(double value)
{
    setAsVariant(TVariant(value));
}

void TField::setAsInteger(qint32 value)
{
    setAsVariant(TVariant(int(value)));
}

void TField::setAsString(const QString& value)
{
    setAsVariant(TVariant(value));
}

void TField::setAsDateTime(TDateTime value)
{
    setAsVariant(TVariant::date(value));
}

void TField::setAsVariant(const TVariant& value)
{
    query_->setCurrentValue(index_, value);
}

void TField::Clear()
{
    setAsVariant(TVariant::null());
}
