#pragma once
// Serial port names stay as the database writes them ("COM3"); every routine that opens a port
// asks this resolver which device to open. First match wins:
// 1. the environment variable PA_SERIAL_PORTS, entries "NAME=device" separated by ";" or new
//    lines: PA_SERIAL_PORTS="COM3=/dev/pts/7;COM4=/dev/pts/9";
// 2. the INI file named by the environment variable PA_SERIAL_PORTS_FILE, section
//    [PortasSeriais], one key per name: COM3=/dev/pts/7;
// 3. "COMn" (n from 1) is /dev/ttyS(n-1) on Linux; on Windows the name itself;
// 4. any other name, a device path included, is opened as it stands.
// Names are compared without regard to case or surrounding spaces. Both sources are read again on
// every call, so a changed mapping applies to the next open. The peripheral parameters upper-case
// their port names, so the database should hold COM names and leave paths to the mapping.
#include <QString>

QString ResolverPortaSerial(const QString& nome);
