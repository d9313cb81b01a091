#pragma once
// Label text straight to a printer port: a path or device, "LPTn"/"COMn" (resolved as the
// printer port mapping says), tcp://host:port, "GENERIC" (any letter case: a raw spooler job to
// the first printer whose name holds the word) or "TSPRN" (text lines on the current printer).
#include <QString>

// Blank text sends nothing. Writes the text as UTF-8 followed by CR LF. Failures raise
// EImpressora with the operator's message for the step that failed.
void EnviarTextoImpressora(const QString& texto, const QString& porta);
