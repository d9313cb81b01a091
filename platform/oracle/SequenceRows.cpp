#include "SequenceRows.h"

#include <algorithm>

namespace oracle {

std::optional<std::int64_t> SequenceRows::joinRow(const Occurrence& at)
{
    auto it = rows_.find(at.sequence);
    if (it == rows_.end() || it->second.statement != at.statement)
        return std::nullopt;
    Row& row = it->second;
    if (std::find(row.served.begin(), row.served.end(), at.place) != row.served.end())
        return std::nullopt;
    row.served.push_back(at.place);
    return row.value;
}

void SequenceRows::beginRow(const Occurrence& at, std::int64_t value)
{
    rows_[at.sequence] = Row{at.statement, value, {at.place}};
}

} // namespace oracle
