#pragma once
// One run of the host, as the plant's ERP drives the module: open the plant database (creating
// it with the demo plant when missing), leave the session parameters, load the module, then
// DBSync with the session, Ex_F_ProducaoAutomatizada and LibExit, keeping the session open
// until after LibExit. Every step is reported on out, failures on err.
#include "HostOptions.h"

#include <QTextStream>

// Needs the QApplication. Returns the program's exit code: 0 when every step succeeded, 1
// otherwise (LibExit still runs once the module is loaded).
int runHost(const HostOptions& options, QTextStream& out, QTextStream& err);
