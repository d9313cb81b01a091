#include "BoxPlan.h"

#include "AplipackMessage.h"
#include "AuditWatcher.h"

namespace {

std::vector<Box> serialPlan()
{
    // Line 1 takes Picanha at 8 to 20 kg net in a 0.5 kg box. The first three boxes are a good
    // one, a used pre-label and an unknown id, so that a short run still shows each kind.
    return {
        {10101, {}, 12.5, kAcceptedMessage},
        {10190, {}, 12.5, QStringLiteral("ERROR_0005")},
        {0, QStringLiteral("0001000010000099999R10050"), 12.0, QStringLiteral("ERROR_0004")},
        // The scale's adapter is unplugged and plugged in again before this box: the station
        // opens the scale again by itself and weighs the box on it.
        {10102, {}, 11.0, kAcceptedMessage, false, true},
        // A misprinted label (a letter in the product code): rejected, and the line goes on.
        {0, QStringLiteral("0001A00010000010109R10050"), 12.0, QStringLiteral("ERROR_0001")},
        {10103, {}, 8.0, QStringLiteral("ERROR_0008")},
        {10104, {}, 13.5, kAcceptedMessage},
        // The scale's cable picks up noise: no string of this weighing reads, so the box gets no
        // weight rather than the last box's; weighed again once the noise is gone.
        {10105, {}, 14.5, QStringLiteral("ERROR_0002"), true},
        {10105, {}, 14.5, kAcceptedMessage},
        {10106, {}, 21.0, QStringLiteral("ERROR_0009")},
        // The light box, topped up and weighed again: a rejection does not use up its pre-label.
        {10103, {}, 12.0, kAcceptedMessage},
        {10107, {}, 11.5, kAcceptedMessage},
        // The first box again: its pre-label is used by now.
        {10101, {}, 12.5, QStringLiteral("ERROR_0005")},
        {10108, {}, 14.0, kAcceptedMessage},
        // Acém goes into export lots of 100 kg that set aside the first box, one at 50 kg and the
        // last: at 20 kg net a lot takes five boxes, two of them recorded, and the sixth box opens
        // the next lot. A sample is refused until it is collected.
        {10601, {}, 20.5, QStringLiteral("ERROR_0020")},
        {10602, {}, 20.5, kAcceptedMessage},
        {10603, {}, 20.5, kAcceptedMessage},
        {10604, {}, 20.5, QStringLiteral("ERROR_0020")},
        {10605, {}, 20.5, QStringLiteral("ERROR_0020")},
        {10606, {}, 20.5, QStringLiteral("ERROR_0020")},
        {10601, {}, 20.5, QStringLiteral("ERROR_0018")},
        // Patinho's lots go by order: order 1005 may take 30 kg, and order 1006, started earlier,
        // still lacks 18 kg.
        {10701, {}, 31.5, QStringLiteral("ERROR_0021")},
        {10701, {}, 12.5, QStringLiteral("ERROR_0022")},
    };
}

// A controller's text with its status after it, far longer than its row's column (200 bytes):
// the row keeps its start, ending in "…". `end` is what ends the controller's message.
QString withStatus(const QString& text, const QString& end)
{
    return text + QStringLiteral(" | status: ") + QString(280, u'#') + QStringLiteral(" fim") + end;
}

std::vector<Box> aplipackPlan()
{
    const QString unknownId = QString::fromStdString(devices::aplipackMessage({"A099999", 100001, "005", 12.5}));
    return {
        {20101, {}, 12.5, kAcceptedMessage},
        // The controller's reader could not read the box's label.
        {0, QString::fromStdString(devices::aplipackNoReadMessage()), 0, QStringLiteral("ERROR_0023")},
        {20102, {}, 13.0, kAcceptedMessage, false, true},
        {0, unknownId, 12.5, QStringLiteral("ERROR_0004")},
        {20101, {}, 12.5, QStringLiteral("ERROR_0005")},
        {20103, {}, 14.0, kAcceptedMessage},
        // Two boxes whose messages come in one write of the controller: each gets its row.
        {20104, {}, 12.0, kAcceptedMessage, false, false, true},
        {20105, {}, 13.5, kAcceptedMessage},
        // "NO LEIDO" with the controller's long status, ended by CR LF as a text longer than one
        // message must be: one row, which keeps what fits.
        {0, withStatus(QString::fromStdString(devices::aplipackNoReadMessage()), QStringLiteral("\r\n")), 0,
         QStringLiteral("ERROR_0023")},
    };
}

std::vector<Box> torfresmaPlan()
{
    return {
        {30101, {}, 12.5, kAcceptedMessage},
        {30109, {}, 12.5, QStringLiteral("ERROR_0011")},
        {30102, {}, 11.0, kAcceptedMessage, false, true},
        // Line noise in the product code's positions.
        {0, QStringLiteral("0001\x7f\x01" "0010000030103R1005012000g"), 12.0, QStringLiteral("ERROR_0001")},
        // A reading whose weight runs on into the controller's long status before its "g": no
        // weight reads, the row keeps what fits of it, and the controller hears why.
        {0, withStatus(QStringLiteral("0001000010000030104R1005012000"), QStringLiteral("g")), 12.0, QStringLiteral("ERROR_0002")},
        {30101, {}, 12.5, QStringLiteral("ERROR_0005")},
        {30103, {}, 13.5, kAcceptedMessage},
    };
}

std::vector<Box> asuanPlan()
{
    return {
        {40101, {}, 12.5, kAcceptedMessage},
        // A box with no pieces.
        {40111, {}, 12.5, QStringLiteral("ERROR_0010")},
        {40102, {}, 13.0, kAcceptedMessage, false, true},
        {40101, {}, 12.5, QStringLiteral("ERROR_0005")},
        {40103, {}, 14.0, kAcceptedMessage},
    };
}

} // namespace

const std::vector<DemoLine>& demoLines()
{
    static const std::vector<DemoLine> lines{
        {QStringLiteral("Desossa 01 - Balança Serial"), LineKind::Serial, serialPlan()},
        {QStringLiteral("Desossa 02 - Aplipack"), LineKind::Aplipack, aplipackPlan()},
        {QStringLiteral("Desossa 03 - Torfresma"), LineKind::Torfresma, torfresmaPlan()},
        {QStringLiteral("Desossa 04 - Asuan"), LineKind::Asuan, asuanPlan()},
    };
    return lines;
}

const std::vector<Box>& boxesForBothStations()
{
    // Contrafilé of line 1: net 5 to 15 kg in a 0.3 kg box.
    static const std::vector<Box> boxes{
        {10201, {}, 10.5, kAcceptedMessage},
        {10202, {}, 11.0, kAcceptedMessage},
        {10203, {}, 11.5, kAcceptedMessage},
    };
    return boxes;
}

const DemoLine* findDemoLine(const QString& description)
{
    for (const DemoLine& line : demoLines())
        if (line.description == description)
            return &line;
    return nullptr;
}

QString describeBox(const Box& box)
{
    // A controller's long text is shown by its start and its length (its line end aside).
    constexpr qsizetype kShownCharacters = 40;
    const QString sent = box.code.trimmed();
    const QString code = sent.size() > kShownCharacters
        ? QStringLiteral("%1… (%2 characters)").arg(sent.left(kShownCharacters)).arg(sent.size())
        : box.code;
    QString what = box.preLabelId ? QStringLiteral("pre-label %1").arg(box.preLabelId) : QStringLiteral("code %1").arg(code);
    // Control characters a device sent are shown, not passed to the terminal.
    for (QChar& c : what)
        if (c.category() == QChar::Other_Control)
            c = u'?';
    return QStringLiteral("%1, %2 kg%3")
        .arg(what, QString::number(box.grossKg, 'f', 1), box.noisyScale ? QStringLiteral(", noisy scale") : QString());
}
