#pragma once
// What became of each box sent, told box by box and summed up at the end: accepted boxes,
// rejections by error code, and boxes that left no audit row.
#include "AuditWatcher.h"
#include "BoxPlan.h"

#include <QStringList>

#include <optional>
#include <vector>

class RunSummary {
public:
    // Records a box and returns its line: "box 2/12: pre-label 10190, 12.5 kg: ERROR_0005: ...",
    // with what was planned when the station made something else of it. total: boxes to send.
    QString add(const Box& box, const std::optional<AuditRow>& row, std::size_t total);

    std::size_t boxesWithoutRow() const;
    // The summary's lines: boxes sent, accepted, each error code with its count, without a row.
    QStringList lines() const;
    // Empty when every box left its row with the outcome planned for it; else one line naming
    // the boxes that did not.
    QString warning() const;

private:
    struct Outcome {
        Box box;
        std::optional<AuditRow> row;
    };
    std::vector<Outcome> outcomes_;
};
