#include "HostWait.h"

#include "Interruption.h"

#include <QDeadlineTimer>

#include <algorithm>

namespace {

constexpr int kSliceMs = 50;

const QString kStarted = QStringLiteral("station started");

} // namespace

bool waitOnHosts(const std::vector<HostProcess*>& hosts, int ms)
{
    const QDeadlineTimer deadline(ms);
    for (;;) {
        if (interrupted() || std::any_of(hosts.begin(), hosts.end(), [](HostProcess* h) { return !h->running(); }))
            return false;
        if (deadline.hasExpired())
            return true;
        // Each host gets its share of the slice, so that no host's output waits on another's.
        const auto slice = std::min<qint64>(deadline.remainingTime(), kSliceMs) / static_cast<qint64>(hosts.size());
        for (HostProcess* host : hosts)
            host->pump(static_cast<int>(slice));
    }
}

bool waitForStationStart(HostProcess& host)
{
    const QDeadlineTimer deadline(kStationStartWaitMs);
    while (!deadline.hasExpired() && host.running() && !interrupted())
        if (host.pump(kSliceMs, kStarted))
            return true;
    return false;
}
