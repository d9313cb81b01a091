#pragma once
// A second station on the serial line, on the same plant database file: the demo plant's second
// workstation with its own scale and reader on pseudo-terminals and its own host, headless.
// The demo reads a few boxes at both stations at the same moment: each box is to be recorded
// once, by one of them, and refused by the other as already used (ERROR_0005).
#include "AuditWatcher.h"
#include "BoxPlan.h"
#include "HostProcess.h"
#include "LineDevices.h"

#include <QProcessEnvironment>

#include <memory>
#include <vector>

class SecondStation {
public:
    SecondStation(const DemoLine& line, oracle::Session& session);

    // Starts its devices and its host on the database file; false, with the reason, when its
    // station did not start.
    bool start(const QString& databasePath, const QProcessEnvironment& environment, QString& problem);
    // Where its devices are, for the user, once started.
    const QString& where() const { return where_; }
    HostProcess& host() { return host_; }
    LineDevices& devices() { return *devices_; }
    // Ends its host: its exit code, none when it crashed or had to be killed.
    std::optional<int> stop();

private:
    const DemoLine& line_;
    std::unique_ptr<LineDevices> devices_;
    HostProcess host_;
    QString where_;
};

// What became of a box read at both stations at once.
struct BothStationsReading {
    Box box;
    // The two stations' rows, in the order they were written; fewer when a station left none.
    std::vector<AuditRow> rows;
    // The workstations whose production entry the box got: one when all is well.
    QStringList recordedBy;
    // Why the box could not be put on the devices; empty when it was.
    QString problem;

    bool recordedOnce() const;
    // "pre-label 10201, 10.5 kg, read at both stations at the same moment: recorded once, by
    // ESTACAO02; refused by the other: ERROR_0005: ..."
    QString describe() const;
};

// Puts the box on both stations' devices and waits for both rows.
BothStationsReading readAtBothStations(LineDevices& first, SecondStation& second, const Box& box,
                                       AuditWatcher& watcher, oracle::Session& session, const DemoWait& wait);
