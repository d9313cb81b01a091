#pragma once
// Printer ports stay as the database writes them ("LPT1", "COM2", a shared printer, a file);
// the routines that print ask this resolver what to open on this machine. First match wins:
// 1. the environment variable PA_PRINTER_PORTS, entries "NAME=value" separated by ";" or new
//    lines: PA_PRINTER_PORTS="LPT1=/dev/usb/lp0;LPT2=tcp://10.0.0.5:9100";
// 2. the INI file named by the environment variable PA_PRINTER_PORTS_FILE, section
//    [PortasImpressora], one key per name: LPT2=tcp://10.0.0.5:9100;
// 3. "LPTn" (n from 1) is /dev/usb/lp(n-1) on Linux: the label printers in the plants are USB
//    printers, which the usblp driver numbers from lp0; a parallel port needs the mapping. On
//    Windows the name itself;
// 4. "COMn" is what the serial resolver gives, so a serial printer follows the serial mapping;
// 5. any other value, a path or a tcp:// address, as it stands.
// Names are compared without regard to case or surrounding spaces; both sources are read again
// on every call.
#include <QString>

QString ResolverPortaImpressora(const QString& porta);
