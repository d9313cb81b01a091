#pragma once
// The rows a connection's statements are drawing sequence values for. Every NEXTVAL of a statement
// carries the statement's number and its own place in it; a row ends when a place already served
// in it is evaluated again, so each row draws once however many places name the sequence.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace oracle {

class SequenceRows {
public:
    struct Occurrence {
        std::string sequence;
        std::int64_t statement;
        std::int64_t place;
    };

    // The value of the row this occurrence belongs to; none when it begins a new row.
    std::optional<std::int64_t> joinRow(const Occurrence& at);
    void beginRow(const Occurrence& at, std::int64_t value);

private:
    struct Row {
        std::int64_t statement = 0;
        std::int64_t value = 0;
        std::vector<std::int64_t> served;
    };
    std::unordered_map<std::string, Row> rows_;
};

} // namespace oracle
