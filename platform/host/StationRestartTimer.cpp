/*
 * Looks through the visible windows every 50 ms until one has the named timer, then changes that
 * timer's interval and watches its events. Only the first timer found is handled, and nothing
 * happens unless an event loop runs.
 */
#include "StationRestartTimer.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

const QString kTimerName = QStringLiteral("TimerThread");

} // namespace

StationRestartTimer::StationRestartTimer(int intervalMs, Report report)
    : intervalMs_(intervalMs), report_(std::move(report))
{
    look_.setInterval(50);
    connect(&look_, &QTimer::timeout, this, &StationRestartTimer::lookForTimer);
    look_.start();
}

void StationRestartTimer::lookForTimer()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* timer = window->isVisible() ? window->findChild<QTimer*>(kTimerName, Qt::FindDirectChildrenOnly) : nullptr;
        if (!timer)
            continue;
        look_.stop();
        // On a running QTimer this restarts the countdown with the new interval; a stopped one
        // stays stopped.
        timer->setInterval(intervalMs_);
        timer->installEventFilter(this);
        report_(QStringLiteral("station restart timer set to %1 ms").arg(intervalMs_));
        return;
    }
}

bool StationRestartTimer::eventFilter(QObject* watched, QEvent* event)
{
    // The timer's event comes before its slots run, and so is reported even when the window's
    // restart does not return.
    if (event->type() == QEvent::Timer) {
        const QWidget* modal = QApplication::activeModalWidget();
        // The timer's parent is the station window, itself modal when opened so; only a different
        // modal window is named.
        if (modal && modal != watched->parent())
            report_(QStringLiteral("station restart timer fired while \"%1\" is open").arg(modal->windowTitle()));
        else
            report_(QStringLiteral("station restart timer fired"));
    }
    // False lets the event go on to the timer, so the restart still happens.
    return false;
}
