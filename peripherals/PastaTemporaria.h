#pragma once
// The module's temporary folder: "MORVELTA" under the system's temporary folder (TMPDIR on
// Linux); when the system reports none (TMPDIR naming a folder that does not exist), "ORBIS"
// under C:\TEMP on Windows and under /tmp elsewhere. Created with any missing parents on every
// call; the path ends with the platform's separator. A folder that cannot be created is still
// returned; writing into it then fails.
#include <QString>

QString PastaTemporaria();
