#include "WindowCloser.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

WindowCloser::WindowCloser(int delayMs, QString screenshotPath, Report report)
    : screenshotPath_(std::move(screenshotPath)), report_(std::move(report))
{
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &WindowCloser::closeWindows);
    QTimer::singleShot(delayMs, this, [this] {
        saveScreenshot();
        closeWindows();
        timer_.start();
    });
}

void WindowCloser::closeWindows()
{
    // Modal windows first, innermost first: the window under a modal one cannot close before it.
    QList<QPointer<QWidget>> windows;
    if (QWidget* modal = QApplication::activeModalWidget())
        windows << modal;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !windows.contains(window))
            windows << window;
    for (const QPointer<QWidget>& window : windows) {
        if (!window || !window->isVisible())
            continue;
        if (!reported_.contains(window.data())) {
            reported_.insert(window.data());
            report_(QStringLiteral("closing window \"%1\"").arg(window->windowTitle()));
        }
        window->close();
    }
}

void WindowCloser::saveScreenshot()
{
    if (screenshotPath_.isEmpty())
        return;
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap image = screen ? screen->grabWindow(0) : QPixmap();
    if (!image.isNull() && image.save(screenshotPath_, "PNG"))
        report_(QStringLiteral("screenshot saved to %1").arg(screenshotPath_));
    else
        report_(QStringLiteral("screenshot could not be saved to %1").arg(screenshotPath_));
}
