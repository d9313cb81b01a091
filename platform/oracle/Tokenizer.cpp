#include "Tokenizer.h"

#include "Error.h"

#include <cctype>

namespace oracle {

namespace {
bool isWordStart(unsigned char c)
{
    return std::isalpha(c) || c == '_' || c >= 0x80;
}

bool isWordChar(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr std::string_view kTwoCharOperators[] = {"||", ":=", "<=", ">=", "<>", "!=", "^=", "=>"};
constexpr std::string_view kSingleCharOperators = "(),;.=<>+-*/%|&@";
} // namespace

std::string toUpper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool Token::isWord(std::string_view upperWord) const
{
    if (kind != TokenKind::Word || text.size() != upperWord.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != upperWord[i])
            return false;
    return true;
}

std::string Token::name() const
{
    switch (kind) {
    case TokenKind::QuotedIdentifier:
        return text.substr(1, text.size() - 2);
    case TokenKind::Bind:
        return toUpper(std::string_view(text).substr(1));
    default:
        return toUpper(text);
    }
}

std::vector<Token> tokenize(std::string_view sql)
{
    std::vector<Token> tokens;
    size_t i = 0;
    const size_t n = sql.size();
    auto push = [&](TokenKind kind, size_t start) { tokens.push_back({kind, std::string(sql.substr(start, i - start))}); };

    while (i < n) {
        const size_t start = i;
        const char c = sql[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            while (i < n && std::isspace(static_cast<unsigned char>(sql[i])))
                ++i;
            push(TokenKind::Whitespace, start);
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n')
                ++i;
            push(TokenKind::Comment, start);
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const size_t end = sql.find("*/", i + 2);
            i = end == std::string_view::npos ? n : end + 2;
            push(TokenKind::Comment, start);
        } else if (c == '\'') {
            ++i;
            for (;;) {
                if (i >= n)
                    throw Error(1756, "quoted string not properly terminated");
                if (sql[i] == '\'') {
                    if (i + 1 < n && sql[i + 1] == '\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(TokenKind::String, start);
        } else if (c == '"') {
            const size_t end = sql.find('"', i + 1);
            if (end == std::string_view::npos)
                throw Error(1740, "missing double quote in identifier");
            if (end == i + 1)
                throw Error(1741, "illegal zero-length identifier");
            i = end + 1;
            push(TokenKind::QuotedIdentifier, start);
        } else if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(sql[i + 1]))) {
            while (i < n && isDigit(sql[i]))
                ++i;
            if (i < n && sql[i] == '.' && !(i + 1 < n && sql[i + 1] == '.')) {
                ++i;
                while (i < n && isDigit(sql[i]))
                    ++i;
            }
            if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
                size_t j = i + 1;
                if (j < n && (sql[j] == '+' || sql[j] == '-'))
                    ++j;
                if (j < n && isDigit(sql[j])) {
                    i = j;
                    while (i < n && isDigit(sql[i]))
                        ++i;
                }
            }
            push(TokenKind::Number, start);
        } else if (isWordStart(static_cast<unsigned char>(c))) {
            while (i < n && isWordChar(static_cast<unsigned char>(sql[i])))
                ++i;
            push(TokenKind::Word, start);
        } else if (c == ':' && i + 1 < n && isWordChar(static_cast<unsigned char>(sql[i + 1]))) {
            ++i;
            while (i < n && isWordChar(static_cast<unsigned char>(sql[i])))
                ++i;
            push(TokenKind::Bind, start);
        } else {
            bool matched = false;
            for (std::string_view op : kTwoCharOperators) {
                if (sql.substr(i, 2) == op) {
                    i += 2;
                    matched = true;
                    break;
                }
            }
            if (!matched) {
                if (kSingleCharOperators.find(c) == std::string_view::npos && c != ':')
                    throw Error(911, "invalid character");
                ++i;
            }
            push(TokenKind::Operator, start);
        }
    }
    return tokens;
}

} // namespace oracle
