#pragma once
// National-language settings of one session: how numbers and dates become text and back.
#include "DateLanguage.h"

#include <string>

namespace oracle {

struct NlsSettings {
    // NLS_NUMERIC_CHARACTERS: decimal character, then group separator.
    char decimalChar = '.';
    char groupChar = ',';
    // NLS_DATE_FORMAT: used by TO_CHAR and TO_DATE without a format model and by
    // implicit conversion of text bound to DATE columns.
    std::string dateFormat = "DD/MM/YYYY HH24:MI:SS";
    // NLS_DATE_LANGUAGE: day and month names. Like the date format, the default is the plant's:
    // Brazilian.
    DateLanguage dateLanguage = DateLanguage::BrazilianPortuguese;
};

} // namespace oracle
