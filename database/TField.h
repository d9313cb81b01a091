#pragma once
// TField: one column of a query's current row, as FieldByName finds it. Reads convert the
// value: a null (or no current row) reads as 0, an empty text or day 0, so callers that must
// tell a null apart ask IsNull first. Numbers are doubles; AsInteger rounds half to even and
// fails outside 32 bits; AsString writes numbers in the general form and dates by
// dateTimeToStr. Writes change the row on the client only and are never sent to the database
// (cached updates); they fail when there is no current row. A TField is a view of its query
// and is valid while the query stays open.
#include "Variant.h"

#include <QByteArray>
#include <QString>

class TQuery;

class TField {
public:
    TField(TQuery& query, int index) : query_(&query), index_(index) {}

    QString FieldName() const;
    int Index() const { return index_; }

    bool IsNull() const;
    double AsFloat() const;
    qint32 AsInteger() const;
    QString AsString() const;
    TDateTime AsDateTime() const;
    // Null when the value is null; a Double, UString, Date or String (bytes) otherwise.
    TVariant AsVariant() const;
    // The bytes of a binary column; the UTF-8 form of a text.
    QByteArray AsBytes() const;

    void setAsFloat(double value);
    void setAsInteger(qint32 value);
    void setAsString(const QString& value);
    void setAsDateTime(TDateTime value);
    void setAsVariant(const TVariant& value);
    void Clear();

private:
    const TVariant& value() const;

    TQuery* query_;
    int index_;
};
