#pragma once
// Splits Oracle SQL into tokens that keep their exact source text, so that the translator
// can rewrite names and parameters while string literals, quoted identifiers and comments
// pass through untouched.
#include <string>
#include <string_view>
#include <vector>

namespace oracle {

enum class TokenKind {
    Word,             // identifier or keyword: letters, digits, _, $, #
    QuotedIdentifier, // "Name", text includes the quotes
    String,           // 'text', text includes the quotes
    Number,
    Bind,             // :name or :1, text includes the colon
    Operator,         // punctuation, including || := <= >= <> != =>
    Whitespace,
    Comment,          // -- to end of line, or /* ... */
};

struct Token {
    TokenKind kind;
    std::string text;

    bool significant() const { return kind != TokenKind::Whitespace && kind != TokenKind::Comment; }
    bool isWord(std::string_view upperWord) const;
    bool isOp(std::string_view op) const { return kind == TokenKind::Operator && text == op; }
    // Word in upper case; quoted identifier without its quotes; bind name without the colon, in upper case.
    std::string name() const;
};

// Throws oracle::Error for an unterminated literal or identifier and for characters Oracle rejects.
std::vector<Token> tokenize(std::string_view sql);

std::string toUpper(std::string_view s);

} // namespace oracle
