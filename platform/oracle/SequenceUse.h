#pragma once
// The sequence pseudocolumns of one statement. Oracle draws seq.NEXTVAL once per row however
// often the statement names it, and CURRVAL in a statement that draws NEXTVAL is that row's
// value too; it refuses both in subqueries, WHERE, GROUP BY and ORDER BY, with DISTINCT and
// with set operators (ORA-02287).
#include "Tokenizer.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace oracle {

class SequenceUse {
public:
    // Throws ORA-02287 when a pseudocolumn stands where Oracle refuses it.
    explicit SequenceUse(const std::vector<Token>& tokens);

    // SQLite call for one pseudocolumn: written is the sequence as the statement writes it,
    // name the sequence it resolves to.
    std::string call(const std::string& written, const std::string& name, const std::string& operation);
    bool draws() const { return !drawn_.empty(); }

private:
    std::set<std::string> drawn_; // written names that NEXTVAL follows
    std::int64_t statement_ = 0;
    int occurrences_ = 0;
};

} // namespace oracle
