#pragma once
// The demo's waits on its hosts: time passes while their output is passed on, and a wait ends
// early when the run is interrupted or a host has ended.
#include "HostProcess.h"

#include <vector>

// False as soon as the run is interrupted or one of the hosts has ended.
bool waitOnHosts(const std::vector<HostProcess*>& hosts, int ms);
// How long waitForStationStart waits.
inline constexpr int kStationStartWaitMs = 60000;

// Until the host says it has started its station; false when it did not in time, ended or the
// run was interrupted.
bool waitForStationStart(HostProcess& host);
