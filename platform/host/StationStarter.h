#pragma once
// Operates the station window for an unattended run, as an operator would: once the window is
// shown, chooses the production line by its description and presses the start button. The
// window belongs to the module; it is recognised among the top-level widgets by its line list
// (a combo box) and its start button (the push button reading "Iniciar").
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class StationStarter : public QObject {
public:
    using Report = std::function<void(const QString& line)>;

    // line empty: the line the window shows first. Nothing to do (no line, no start): inert.
    // Reports "line ... chosen" and "station started on line ..." on report; a line that is not
    // listed or a station that does not start goes to fail, and the starter does nothing more.
    StationStarter(QString line, bool start, Report report, Report fail);

private:
    void lookForWindow();

    QString line_;
    bool start_;
    Report report_;
    Report fail_;
    QTimer timer_;
};
