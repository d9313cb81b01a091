#pragma once
// Ends an unattended run: from a given time on, closes every visible window (the station window
// and any dialog over it) every 100 ms, after saving a screenshot when asked, and reports each
// window it closes by its caption.
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

class WindowCloser : public QObject {
public:
    using Report = std::function<void(const QString& line)>;

    WindowCloser(int delayMs, QString screenshotPath, Report report);

private:
    void closeWindows();
    void saveScreenshot();

    QTimer timer_;
    QString screenshotPath_;
    Report report_;
    QSet<QWidget*> reported_;
};
