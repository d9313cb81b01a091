#pragma once
// Ends an unattended run: saves a screenshot when asked, then closes every visible window (the
// station window and any dialog over it, the dialog first) and keeps doing so every 100 ms,
// reporting each window it closes by its caption. Started by a timer or at once (a termination
// signal).
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

class WindowCloser : public QObject {
public:
    using Report = std::function<void(const QString& line)>;

    WindowCloser(QString screenshotPath, Report report);

    // Starts closing delayMs from now.
    void closeAfter(int delayMs);
    // Starts closing now; once started, later calls change nothing (one screenshot).
    void closeNow();

private:
    void closeWindows();
    void close(QWidget* window);
    void saveScreenshot();

    QTimer timer_;
    QString screenshotPath_;
    Report report_;
    QSet<QWidget*> reported_;
};
