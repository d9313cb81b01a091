#include "Variant.h"

#include "DateFormat.h"
#include "EConvertError.h"
#include "NumberFormat.h"

#include <cmath>
#include <limits>

TVariant::TVariant(TVarType type, Payload payload) : type_(type), payload_(std::move(payload)) {}

TVariant::TVariant(int value) : TVariant(TVarType::Integer, qint64(value)) {}
TVariant::TVariant(qint64 value) : TVariant(TVarType::Int64, value) {}
TVariant::TVariant(double value) : TVariant(TVarType::Double, value) {}
TVariant::TVariant(bool value) : TVariant(TVarType::Boolean, value) {}
TVariant::TVariant(const QString& value) : TVariant(TVarType::UString, value) {}
TVariant::TVariant(const char* value) : TVariant(TVarType::UString, QString::fromUtf8(value)) {}

TVariant TVariant::null()
{
    return TVariant(TVarType::Null, std::monostate());
}

TVariant TVariant::shortInt(qint8 value)
{
    return TVariant(TVarType::ShortInt, qint64(value));
}

TVariant TVariant::byte(quint8 value)
{
    return TVariant(TVarType::Byte, qint64(value));
}

TVariant TVariant::smallint(qint16 value)
{
    return TVariant(TVarType::Smallint, qint64(value));
}

TVariant TVariant::word(quint16 value)
{
    return TVariant(TVarType::Word, qint64(value));
}

TVariant TVariant::longWord(quint32 value)
{
    return TVariant(TVarType::LongWord, qint64(value));
}

TVariant TVariant::uint64(quint64 value)
{
    return TVariant(TVarType::UInt64, value);
}

TVariant TVariant::single(float value)
{
    return TVariant(TVarType::Single, double(value));
}

TVariant TVariant::currency(double value)
{
    return TVariant(TVarType::Currency, std::round(value * 10000.0) / 10000.0);
}

TVariant TVariant::date(TDateTime value)
{
    return TVariant(TVarType::Date, value);
}

TVariant TVariant::oleStr(const QString& value)
{
    return TVariant(TVarType::OleStr, value);
}

TVariant TVariant::ansiString(const QByteArray& value)
{
    return TVariant(TVarType::String, value);
}

TVariant TVariant::array(std::vector<TVariant> elements)
{
    return TVariant(TVarType::Array, std::make_shared<const std::vector<TVariant>>(std::move(elements)));
}

TVariant TVariant::byRef(std::shared_ptr<TVariant> target)
{
    return TVariant(TVarType::ByRef, std::move(target));
}

bool TVariant::isNumeric() const
{
    switch (type_) {
    case TVarType::Smallint:
    case TVarType::Integer:
    case TVarType::Single:
    case TVarType::Double:
    case TVarType::Currency:
    case TVarType::ShortInt:
    case TVarType::Byte:
    case TVarType::Word:
    case TVarType::LongWord:
    case TVarType::Int64:
    case TVarType::UInt64:
        return true;
    default:
        return false;
    }
}

bool TVariant::isString() const
{
    return type_ == TVarType::String || type_ == TVarType::UString || type_ == TVarType::OleStr;
}

const TVariant& TVariant::target() const
{
    if (type_ == TVarType::ByRef) {
        const auto& referred = std::get<std::shared_ptr<TVariant>>(payload_);
        if (referred)
            return referred->target();
    }
    return *this;
}

const std::vector<TVariant>& TVariant::elements() const
{
    static const std::vector<TVariant> none;
    if (auto* list = std::get_if<std::shared_ptr<const std::vector<TVariant>>>(&payload_))
        return **list;
    return none;
}

void TVariant::cannotConvert(const char* to) const
{
    throw EConvertError(QStringLiteral("Não foi possível converter um variante do tipo (%1) no tipo (%2)")
                            .arg(typeName(type_), QString::fromLatin1(to)));
}

double TVariant::toDouble() const
{
    const TVariant& v = target();
    if (&v != this)
        return v.toDouble();
    if (auto* i = std::get_if<qint64>(&payload_))
        return static_cast<double>(*i);
    if (auto* u = std::get_if<quint64>(&payload_))
        return static_cast<double>(*u);
    if (auto* d = std::get_if<double>(&payload_))
        return *d;
    if (auto* b = std::get_if<bool>(&payload_))
        return *b ? -1.0 : 0.0;
    if (isString())
        return strToFloat(toString());
    if (type_ == TVarType::Empty)
        return 0.0;
    cannotConvert("Double");
}

qint32 TVariant::toInt() const
{
    const double value = std::nearbyint(toDouble());
    if (!(value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()))
        cannotConvert("Integer");
    return static_cast<qint32>(value);
}

TDateTime TVariant::toDateTime() const
{
    const TVariant& v = target();
    if (&v != this)
        return v.toDateTime();
    if (type_ == TVarType::Date || isNumeric() || type_ == TVarType::Empty)
        return toDouble();
    cannotConvert("Date");
}

QString TVariant::toString() const
{
    switch (type_) {
    case TVarType::Empty:
    case TVarType::Null:
        return {};
    case TVarType::Single:
        return floatToStr(std::get<double>(payload_), 7);
    case TVarType::Double:
    case TVarType::Currency:
        return floatToStr(std::get<double>(payload_));
    case TVarType::Date:
        return dateTimeToStr(std::get<double>(payload_));
    case TVarType::Boolean:
        return std::get<bool>(payload_) ? QStringLiteral("True") : QStringLiteral("False");
    case TVarType::UInt64:
        return QString::number(std::get<quint64>(payload_));
    case TVarType::String:
        return QString::fromLatin1(std::get<QByteArray>(payload_));
    case TVarType::UString:
    case TVarType::OleStr:
        return std::get<QString>(payload_);
    case TVarType::ByRef:
        if (&target() != this)
            return target().toString();
        break;
    case TVarType::Array:
        break;
    default:
        return QString::number(std::get<qint64>(payload_));
    }
    cannotConvert("String");
}

QByteArray TVariant::toBytes() const
{
    if (type_ == TVarType::String)
        return std::get<QByteArray>(payload_);
    return toString().toUtf8();
}

bool TVariant::operator==(const TVariant& other) const
{
    if (type_ != other.type_)
        return false;
    if (type_ == TVarType::Array)
        return elements() == other.elements();
    if (type_ == TVarType::ByRef)
        return target() == other.target();
    return payload_ == other.payload_;
}

QString TVariant::typeName(TVarType type)
{
    switch (type) {
    case TVarType::Empty: return QStringLiteral("Empty");
    case TVarType::Null: return QStringLiteral("Null");
    case TVarType::Smallint: return QStringLiteral("Smallint");
    case TVarType::Integer: return QStringLiteral("Integer");
    case TVarType::Single: return QStringLiteral("Single");
    case TVarType::Double: return QStringLiteral("Double");
    case TVarType::Currency: return QStringLiteral("Currency");
    case TVarType::Date: return QStringLiteral("Date");
    case TVarType::OleStr: return QStringLiteral("OleStr");
    case TVarType::Boolean: return QStringLiteral("Boolean");
    case TVarType::ShortInt: return QStringLiteral("ShortInt");
    case TVarType::Byte: return QStringLiteral("Byte");
    case TVarType::Word: return QStringLiteral("Word");
    case TVarType::LongWord: return QStringLiteral("LongWord");
    case TVarType::Int64: return QStringLiteral("Int64");
    case TVarType::UInt64: return QStringLiteral("UInt64");
    case TVarType::String: return QStringLiteral("String");
    case TVarType::UString: return QStringLiteral("UString");
    case TVarType::Array: return QStringLiteral("Array");
    case TVarType::ByRef: return QStringLiteral("ByRef");
    }
    return QStringLiteral("Unknown");
}
