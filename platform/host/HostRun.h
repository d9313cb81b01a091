#pragma once
// One run of the host, as the plant's ERP drives the module: open the plant database (creating
// it with the demo plant when missing), leave the session parameters, load the module, then
// DBSync with the session, Ex_F_ProducaoAutomatizada and LibExit, keeping the session open
// until after LibExit. Every step is reported on out, failures on err. For unattended runs it
// can choose the line and start the station once the window is shown, and it closes the station
// on its close timer or on SIGTERM/SIGINT (with a screenshot when asked) before LibExit.
#include "HostOptions.h"

#include <QTextStream>

// Needs the QApplication. Returns the program's exit code: 0 when every step succeeded (a
// station closed by a termination signal included), 1 otherwise, also when the line asked for
// is not listed or the station did not start (LibExit still runs once the module is loaded).
int runHost(const HostOptions& options, QTextStream& out, QTextStream& err);
