#pragma once
// TVariant: a value that knows which kind of value it is. Routines that take "any value" (the
// keyed value lists of the database, one-value lookups, label parameters) act on the kind, not
// only on the value: 1234.5 as a double and as a text are different things to them.
#include "DateTime.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

enum class TVarType {
    Empty,    // never assigned
    Null,     // the database's null
    Smallint, // 16-bit signed
    Integer,  // 32-bit signed
    Single,
    Double,
    Currency, // fixed point, four decimals
    Date,     // a TDateTime
    OleStr,   // wide string of the COM world
    Boolean,
    ShortInt, // 8-bit signed
    Byte,     // 8-bit unsigned
    Word,     // 16-bit unsigned
    LongWord, // 32-bit unsigned
    Int64,
    UInt64,
    String,  // 8-bit string (Latin-1 as text); also the bytes of a binary column
    UString, // UTF-16 string
    Array,
    ByRef, // refers to another variant
};

class TVariant {
public:
    TVariant() = default;
    TVariant(int value);
    TVariant(qint64 value);
    TVariant(double value);
    TVariant(bool value);
    TVariant(const QString& value);
    // UTF-8 text, as a UString; without it a literal would turn into a Boolean.
    TVariant(const char* value);

    static TVariant null();
    static TVariant shortInt(qint8 value);
    static TVariant byte(quint8 value);
    static TVariant smallint(qint16 value);
    static TVariant word(quint16 value);
    static TVariant longWord(quint32 value);
    static TVariant uint64(quint64 value);
    static TVariant single(float value);
    // Rounded to four decimals.
    static TVariant currency(double value);
    static TVariant date(TDateTime value);
    static TVariant oleStr(const QString& value);
    static TVariant ansiString(const QByteArray& value);
    static TVariant array(std::vector<TVariant> elements);
    static TVariant byRef(std::shared_ptr<TVariant> target);

    TVarType type() const { return type_; }
    bool isNull() const { return type_ == TVarType::Null; }
    bool isEmpty() const { return type_ == TVarType::Empty; }
    bool isNumeric() const;
    bool isString() const;

    // Conversions. Empty reads as 0 or an empty text; Null reads as an empty text but as no
    // number or date; a by-reference value converts its target; an array converts to nothing.
    // Failures throw EConvertError.
    //   toDouble: numbers and dates as they are, Booleans as -1 and 0, texts read with the
    //             process decimal separator.
    //   toInt:    as toDouble, rounded half to even; fails outside 32 bits.
    //   toDateTime: numbers and dates as day counts; texts do not convert.
    //   toString: numbers in the general form (floatToStr; single precision to 7 digits), dates
    //             by dateTimeToStr, Booleans "True" and "False", 8-bit strings as Latin-1.
    double toDouble() const;
    qint32 toInt() const;
    TDateTime toDateTime() const;
    QString toString() const;
    // The bytes of an 8-bit string; the UTF-8 form of any other text.
    QByteArray toBytes() const;

    const std::vector<TVariant>& elements() const;
    // The variant a ByRef refers to; the variant itself otherwise.
    const TVariant& target() const;

    // Same kind and same value.
    bool operator==(const TVariant& other) const;

    static QString typeName(TVarType type);

private:
    using Payload = std::variant<std::monostate, bool, qint64, quint64, double, QString, QByteArray,
                                 std::shared_ptr<const std::vector<TVariant>>, std::shared_ptr<TVariant>>;

    TVariant(TVarType type, Payload payload);
    [[noreturn]] void cannotConvert(const char* to) const;

    TVarType type_ = TVarType::Empty;
    Payload payload_;
};
