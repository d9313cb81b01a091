#include "WindowCloser.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

WindowCloser::WindowCloser(QString screenshotPath, Report report)
    : screenshotPath_(std::move(screenshotPath)), report_(std::move(report))
{
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &WindowCloser::closeWindows);
}

void WindowCloser::closeAfter(int delayMs)
{
    QTimer::singleShot(delayMs, this, &WindowCloser::closeNow);
}

void WindowCloser::closeNow()
{
    if (timer_.isActive())
        return;
    timer_.start();
    saveScreenshot();
    closeWindows();
}

void WindowCloser::closeWindows()
{
    // A modal window alone: the windows under it are busy in a call that waits for it, and closing
    // one of them would free it under that call. They close on a later pass, once it returned.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        close(modal);
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            close(window);
}

void WindowCloser::close(QWidget* window)
{
    if (!reported_.contains(window)) {
        reported_.insert(window);
        report_(QStringLiteral("closing window \"%1\"").arg(window->windowTitle()));
    }
    window->close();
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
