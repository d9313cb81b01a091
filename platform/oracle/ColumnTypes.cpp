#include "ColumnTypes.h"

#include <cstdlib>

namespace oracle {

namespace {

constexpr int kMaxPrecision = 38;

bool isLengthType(const std::string& upper)
{
    return upper == "VARCHAR2" || upper == "VARCHAR" || upper == "CHAR" || upper == "NCHAR"
        || upper == "NVARCHAR2";
}

// Splits "NAME WORDS(a,b)" into its words and its arguments.
void splitType(const std::string& upper, std::vector<std::string>& words, std::vector<std::string>& args)
{
    const size_t open = upper.find('(');
    std::string word;
    for (char c : upper.substr(0, open)) {
        if (c == ' ') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(word);
    if (open == std::string::npos)
        return;
    std::string arg;
    for (char c : upper.substr(open + 1)) {
        if (c == ',' || c == ')') {
            args.push_back(arg);
            arg.clear();
            if (c == ')')
                break;
        } else if (c != ' ') {
            arg += c;
        }
    }
}

bool isInteger(const std::string& s)
{
    if (s.empty())
        return false;
    char* end = nullptr;
    std::strtol(s.c_str(), &end, 10);
    return *end == '\0';
}

} // namespace

ColumnLimit columnLimitOf(const std::string& declaredType)
{
    std::vector<std::string> words, args;
    splitType(toUpper(declaredType), words, args);
    ColumnLimit limit;
    if (words.empty())
        return limit;
    for (const auto& a : args)
        if (!isInteger(a))
            return limit;
    const std::string& base = words.front();
    if (isLengthType(base) && args.size() == 1) {
        limit.kind = ColumnLimit::Kind::Length;
        limit.size = std::atoi(args[0].c_str());
        limit.characters = base.front() == 'N' || (words.size() == 2 && words[1] == "CHAR");
    } else if ((base == "NUMBER" || base == "NUMERIC" || base == "DECIMAL") && (args.size() == 1 || args.size() == 2)) {
        limit.kind = ColumnLimit::Kind::Number;
        limit.size = std::atoi(args[0].c_str());
        limit.scale = args.size() == 2 ? std::atoi(args[1].c_str()) : 0;
    } else if ((base == "INTEGER" || base == "INT" || base == "SMALLINT") && args.empty()) {
        limit.kind = ColumnLimit::Kind::Number;
        limit.size = kMaxPrecision;
    }
    return limit;
}

std::vector<Token> rewriteLengthSemantics(std::vector<Token> tokens)
{
    std::vector<size_t> sig;
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].significant())
            sig.push_back(i);
    // TYPE ( n CHAR|BYTE ): from the end, so that erasing keeps earlier indexes valid.
    for (size_t s = sig.size(); s-- > 0;) {
        if (s + 4 >= sig.size())
            continue;
        const Token& type = tokens[sig[s]];
        const Token& qualifier = tokens[sig[s + 3]];
        if (!(type.kind == TokenKind::Word && isLengthType(type.name()) && tokens[sig[s + 1]].isOp("(")
              && tokens[sig[s + 2]].kind == TokenKind::Number && tokens[sig[s + 4]].isOp(")")
              && (qualifier.isWord("CHAR") || qualifier.isWord("BYTE"))))
            continue;
        const bool characters = qualifier.isWord("CHAR");
        tokens.erase(tokens.begin() + static_cast<long>(sig[s + 2] + 1), tokens.begin() + static_cast<long>(sig[s + 4]));
        if (characters)
            tokens.insert(tokens.begin() + static_cast<long>(sig[s] + 1),
                          {Token{TokenKind::Whitespace, " "}, Token{TokenKind::Word, "CHAR"}});
    }
    return tokens;
}

} // namespace oracle
