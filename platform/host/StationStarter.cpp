#include "StationStarter.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace {

const QString kStartText = QStringLiteral("Iniciar");
const QString kRunningText = QStringLiteral("Parar");

struct StationWindow {
    QComboBox* lines = nullptr;
    QPushButton* start = nullptr;
};

StationWindow findStationWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        auto* lines = window->findChild<QComboBox*>();
        if (!lines)
            continue;
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text() == kStartText)
                return {lines, button};
    }
    return {};
}

QString listedLines(const QComboBox& lines)
{
    QStringList texts;
    for (int i = 0; i < lines.count(); ++i)
        texts << QLatin1Char('"') + lines.itemText(i) + QLatin1Char('"');
    return texts.isEmpty() ? QStringLiteral("none") : texts.join(QStringLiteral(", "));
}

} // namespace

StationStarter::StationStarter(QString line, bool start, Report report, Report fail)
    : line_(std::move(line)), start_(start), report_(std::move(report)), fail_(std::move(fail))
{
    if (line_.isEmpty() && !start_)
        return;
    // The window fills its line list while being shown; a look from the event loop finds it filled.
    timer_.setInterval(50);
    connect(&timer_, &QTimer::timeout, this, &StationStarter::lookForWindow);
    timer_.start();
}

void StationStarter::lookForWindow()
{
    const StationWindow window = findStationWindow();
    if (!window.start)
        return;
    timer_.stop();
    if (!line_.isEmpty()) {
        const int index = window.lines->findText(line_, Qt::MatchExactly);
        if (index < 0) {
            fail_(QStringLiteral("line \"%1\" is not among the station's lines (%2)").arg(line_, listedLines(*window.lines)));
            return;
        }
        window.lines->setCurrentIndex(index);
        report_(QStringLiteral("line \"%1\" chosen").arg(line_));
    }
    if (!start_)
        return;
    const QString line = window.lines->currentText();
    // Starting may show a dialog and wait for it; the window may be gone when it returns.
    QPointer<QPushButton> button = window.start;
    button->click();
    if (button && button->text() == kRunningText)
        report_(QStringLiteral("station started on line \"%1\"").arg(line));
    else
        fail_(QStringLiteral("the station did not start on line \"%1\"").arg(line));
}
