#pragma once
// The host application (station-host) as the demo's child process. Its output lines are passed
// on to the demo's standard output as they come, while the demo waits for them; its errors go
// straight to the demo's standard error.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

class HostProcess {
public:
    // The station-host of the build tree, relative to the demo's own folder.
    static QString defaultProgram();

    // Ends a host still running: SIGTERM, then a kill when it does not end in time.
    ~HostProcess();

    // False with the reason when it could not be started.
    bool start(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
               QString& error);
    bool running() const { return process_.state() != QProcess::NotRunning; }

    // Passes on the output that comes within ms; returns the first new line containing text, if
    // one came (the output after it stays for the next call).
    std::optional<QString> pump(int ms, const QString& text = {});
    // SIGTERM, then waits up to ms for the end (passing output on); a host still running is
    // killed. The exit code, or none when it crashed or had to be killed.
    std::optional<int> terminate(int ms);
    // The exit code once ended by itself, or none when it crashed.
    std::optional<int> exitCode() const;

private:
    std::optional<QString> passOnLines(const QString& text);

    QProcess process_;
};
