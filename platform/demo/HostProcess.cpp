#include "HostProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <algorithm>
#include <iostream>

namespace {

constexpr int kKillWaitMs = 5000;

} // namespace

QString HostProcess::defaultProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(PA_HOST_PROGRAM));
}

HostProcess::~HostProcess()
{
    if (running())
        terminate(kKillWaitMs);
}

bool HostProcess::start(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                        QString& error)
{
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(program, arguments);
    if (!process_.waitForStarted()) {
        error = QStringLiteral("%1: %2").arg(program, process_.errorString());
        return false;
    }
    return true;
}

std::optional<QString> HostProcess::passOnLines(const QString& text)
{
    while (process_.canReadLine()) {
        const QString line = QString::fromUtf8(process_.readLine()).trimmed();
        std::cout << line.toStdString() << std::endl;
        if (!text.isEmpty() && line.contains(text))
            return line;
    }
    return std::nullopt;
}

std::optional<QString> HostProcess::pump(int ms, const QString& text)
{
    const QDeadlineTimer deadline(ms);
    for (;;) {
        if (auto line = passOnLines(text))
            return line;
        if (deadline.hasExpired())
            return std::nullopt;
        if (!running()) {
            // The last output stays readable after the end; with none left there is only time to let pass.
            if (process_.bytesAvailable() == 0)
                QThread::msleep(static_cast<unsigned long>(deadline.remainingTime()));
            else if (!process_.canReadLine())
                std::cout << QString::fromUtf8(process_.readAll()).toStdString() << std::endl;
            continue;
        }
        process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    }
}

std::optional<int> HostProcess::terminate(int ms)
{
    if (running()) {
        process_.terminate();
        const QDeadlineTimer deadline(ms);
        while (running() && !deadline.hasExpired())
            pump(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 100)));
        if (running()) {
            process_.kill();
            process_.waitForFinished(kKillWaitMs);
            pump(0);
            return std::nullopt;
        }
    }
    pump(0);
    return exitCode();
}

std::optional<int> HostProcess::exitCode() const
{
    if (running() || process_.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return process_.exitCode();
}
