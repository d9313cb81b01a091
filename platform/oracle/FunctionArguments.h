#pragma once
// Arguments and results of the Oracle built-in functions registered in SQLite: arguments
// converted as Oracle converts them implicitly, results typed as Oracle returns them.
#include "NlsSettings.h"

#include <sqlite3.h>

#include <cstddef>
#include <string>

namespace oracle {

// A call's arguments, converted as Oracle converts them implicitly.
class Args {
public:
    Args(sqlite3_context* context, int argc, sqlite3_value** argv, const NlsSettings& nls)
        : context_(context), argv_(argv), count_(static_cast<size_t>(argc)), nls_(nls)
    {
    }

    size_t size() const { return count_; }
    sqlite3_context* context() const { return context_; }
    const NlsSettings& nls() const { return nls_; }
    sqlite3_value* value(size_t i) const { return argv_[i]; }
    int type(size_t i) const { return sqlite3_value_type(argv_[i]); }
    bool isInteger(size_t i) const { return type(i) == SQLITE_INTEGER; }
    bool isNumeric(size_t i) const { return isInteger(i) || type(i) == SQLITE_FLOAT; }
    bool isDate(size_t i) const;
    // Oracle has no empty string: '' is NULL, and so is an empty RAW.
    bool isNull(size_t i) const;
    bool anyNull() const;

    // Numbers and dates as TO_CHAR shows them under the session's NLS settings, RAW as hex.
    std::string text(size_t i) const;
    double number(size_t i) const;
    // Truncated toward zero and clamped, for positions, lengths and counts.
    long long whole(size_t i) const;
    double date(size_t i) const;

private:
    sqlite3_context* context_;
    sqlite3_value** argv_;
    size_t count_;
    const NlsSettings& nls_;
};

void resultNull(const Args& a);
void resultInteger(const Args& a, long long value);
// An empty text is NULL, as Oracle has no empty string.
void resultText(const Args& a, const std::string& text);
// Whole numbers come back as INTEGER, as SQLite stores them in NUMBER columns.
void resultNumber(const Args& a, double value);
void resultDate(const Args& a, double dayCount);
// Argument i unchanged, a date keeping its date subtype.
void resultArgument(const Args& a, size_t i);

// Arguments i and j compared as numbers: negative, zero or positive.
int compareNumbers(const Args& a, size_t i, size_t j);

// The NLS argument of TO_CHAR, TO_DATE and TO_NUMBER ('NLS_NUMERIC_CHARACTERS = '',.''',
// 'NLS_DATE_LANGUAGE = AMERICAN') over the session's settings.
NlsSettings callNls(const Args& a, size_t index);

} // namespace oracle
