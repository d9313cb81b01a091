#include "LineDevices.h"

#include "DemoDatabase.h"
#include "LineDevicesKinds.h"

#include <QDeadlineTimer>

#include <cmath>

namespace {
constexpr int kSliceMs = 50;
} // namespace

void LineDevices::addToEnvironment(QProcessEnvironment&) const {}

bool LineDevices::linkUp(const DemoWait&, QString&)
{
    return true;
}

bool LineDevices::sendWithNext(const Box&, const Box&, const DemoWait&, QString& problem)
{
    problem = QStringLiteral("this line's devices cannot send two boxes in one write");
    return false;
}

bool LineDevices::sendTogether(LineDevices&, const Box&, const DemoWait&, QString& problem)
{
    problem = QStringLiteral("this line's devices cannot feed two stations at once");
    return false;
}

QString LineDevices::rowCode(const Box&) const
{
    return {};
}

QString LineDevices::reply(const DemoWait&)
{
    return {};
}

bool waitUntil(const DemoWait& wait, int ms, const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(ms);
    while (!done())
        if (deadline.hasExpired() || !wait(kSliceMs))
            return false;
    return true;
}

std::unique_ptr<LineDevices> makeLineDevices(const DemoLine& line, oracle::Session& session)
{
    switch (line.kind) {
    case LineKind::Serial:
        return makeSerialLineDevices(line, session);
    case LineKind::Aplipack:
        return makeAplipackLineDevices(line, session);
    case LineKind::Torfresma:
        return makeTorfresmaLineDevices(line, session);
    case LineKind::Asuan:
        return makeAsuanLineDevices(line, session);
    }
    return nullptr;
}

QString conveyorReading(oracle::Session& session, const Box& box)
{
    if (!box.preLabelId)
        return box.code;
    return preLabelBarcode(session, box.preLabelId) + QStringLiteral("%1g").arg(std::llround(box.grossKg * 1000.0));
}
