#pragma once
// The station's printed table of error codes, saved as a PDF from the demo plant: the same
// statement and report the station window's "Tabela de Erros" button previews and prints.
#include <QString>

namespace oracle {
class Session;
}

// Prints the table to pdfPath; returns its number of pages. Throws when it cannot be written.
int saveErrorTable(oracle::Session& session, const QString& pdfPath);
