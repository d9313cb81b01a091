#pragma once
// A label file printed to a port: its lines joined without line breaks and followed by one
// CR LF, in the Windows code page the file was written in, so its bytes reach the printer
// unchanged.
// "GENERIC" (any letter case) sends them as a raw spooler job, "TSPRN" and "PRN" print them as
// text on the current printer.
#include <QString>

#include <functional>

// The operator's message for a failure; the label thread shows it large, with the error sound.
using AvisoImpressao = std::function<void(const QString& mensagem)>;

// True when the label was not printed. A missing file fails without a message; an empty file
// counts as printed and sends nothing; a file that cannot be read whole sends nothing.
bool ImprimirArquivoPorta(const QString& arquivo, const QString& porta, const AvisoImpressao& avisar);
