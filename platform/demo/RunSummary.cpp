#include "RunSummary.h"

#include <map>

namespace {

const QString kWithoutRow = QStringLiteral("sem registro");

} // namespace

QString RunSummary::add(const Box& box, const std::optional<AuditRow>& row, std::size_t total)
{
    outcomes_.push_back({box, row});
    QString line = QStringLiteral("box %1/%2: %3: ").arg(outcomes_.size()).arg(total).arg(describeBox(box));
    if (!row)
        line += kWithoutRow + QStringLiteral(" (no audit row)");
    else if (row->entryId)
        line += QStringLiteral("%1 (entry %2)").arg(row->message).arg(*row->entryId);
    else
        line += row->message;
    const QString outcome = row ? row->outcome() : kWithoutRow;
    if (outcome != box.planned)
        line += QStringLiteral(" [planned: %1]").arg(box.planned);
    return line;
}

std::size_t RunSummary::boxesWithoutRow() const
{
    std::size_t count = 0;
    for (const Outcome& o : outcomes_)
        count += o.row ? 0 : 1;
    return count;
}

QStringList RunSummary::lines() const
{
    std::size_t accepted = 0;
    std::map<QString, std::size_t> rejected;
    for (const Outcome& o : outcomes_) {
        if (!o.row)
            continue;
        if (o.row->outcome() == kAcceptedMessage)
            ++accepted;
        else
            ++rejected[o.row->outcome()];
    }
    QStringList lines{QStringLiteral("boxes sent: %1").arg(outcomes_.size()),
                      QStringLiteral("accepted (%1): %2").arg(kAcceptedMessage).arg(accepted)};
    for (const auto& [kind, count] : rejected)
        lines << QStringLiteral("%1: %2").arg(kind).arg(count);
    lines << QStringLiteral("without a row (%1): %2").arg(kWithoutRow).arg(boxesWithoutRow());
    return lines;
}

QString RunSummary::warning() const
{
    QStringList boxes;
    for (std::size_t i = 0; i < outcomes_.size(); ++i) {
        const Outcome& o = outcomes_[i];
        const QString outcome = o.row ? o.row->outcome() : kWithoutRow;
        if (outcome != o.box.planned)
            boxes << QStringLiteral("%1 (%2: %3, planned %4)").arg(i + 1).arg(describeBox(o.box), outcome, o.box.planned);
    }
    if (boxes.isEmpty())
        return {};
    return QStringLiteral("%1 of %2 boxes did not come out as planned: %3")
        .arg(boxes.size())
        .arg(outcomes_.size())
        .arg(boxes.join(QStringLiteral("; ")));
}
