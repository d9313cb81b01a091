#pragma once
// What a column's declared type limits: the length of VARCHAR2 and CHAR values, in bytes (Oracle's
// default length semantics) or in characters (a CHAR qualifier, NCHAR, NVARCHAR2), and the
// precision and scale of NUMBER values. SQLite keeps a declared type as written, but cannot
// parse Oracle's length qualifiers: DDL spells VARCHAR2(20 CHAR) as VARCHAR2 CHAR(20) for it.
#include "Tokenizer.h"

#include <string>
#include <vector>

namespace oracle {

struct ColumnLimit {
    enum class Kind { None, Length, Number };
    Kind kind = Kind::None;
    int size = 0;            // Length: the maximum length. Number: the precision.
    int scale = 0;           // Number
    bool characters = false; // Length: counted in characters rather than bytes
};

// The limit of a declared type as SQLite keeps it ("NUMBER(15,3)", "VARCHAR2 CHAR(20)").
ColumnLimit columnLimitOf(const std::string& declaredType);

// CREATE TABLE tokens with BYTE and CHAR length qualifiers in the form SQLite accepts.
std::vector<Token> rewriteLengthSemantics(std::vector<Token> tokens);

} // namespace oracle
