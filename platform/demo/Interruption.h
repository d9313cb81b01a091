#pragma once
// SIGINT and SIGTERM asking the demo to stop: the handler only raises a flag, which the demo's
// waits look at, so it can still end the host and print what it has.
void catchInterruption();
bool interrupted();
