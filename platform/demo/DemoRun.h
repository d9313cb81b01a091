#pragma once
// One run of the demo: a new demo database, the simulated scale and reader, the host with the
// station started on the serial line, then the boxes of the plan one by one (the weight on the
// scale, then the pre-label read), each followed until its audit row appears, then a summary.
// Headless, the demo ends the host once the boxes are through; with a display the window stays
// until the operator closes it. Progress goes to standard output, with the host's own lines.
#include "StationDemoOptions.h"

// Needs the QCoreApplication. The exit code: 0 when the host ended cleanly after the run, 1 when
// it could not start the station, ended badly, or the run was interrupted. Throws
// std::runtime_error when the database cannot be made or read.
int runStationDemo(const StationDemoOptions& options);
