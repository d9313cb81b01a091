#pragma once
// The station window restarts a running station every 25 minutes, by its timer "TimerThread".
// For an unattended run that needs restarts sooner (a test, a demo) this sets that timer's
// interval once the window is shown, and reports each of its turns as it comes, before the
// window acts on it, naming the window open over the station when there is one.
#include <QObject>
#include <QTimer>

#include <functional>

class StationRestartTimer : public QObject {
public:
    using Report = std::function<void(const QString& line)>;

    StationRestartTimer(int intervalMs, Report report);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lookForTimer();

    int intervalMs_;
    Report report_;
    QTimer look_;
};
