#pragma once
// Where a port name is looked up before its default applies: the serial ports and the printer
// ports each have a list in an environment variable ("NAME=value" entries separated by ";" or
// new lines) and an INI file named by another variable, with a section of one key per name.
// Names are compared without regard to case or surrounding spaces; both sources are read again
// on every call, so a changed mapping applies to the next open.
#include <QString>

#include <optional>

struct FonteMapeamentoPortas {
    const char* variavelLista;   // e.g. PA_SERIAL_PORTS
    const char* variavelArquivo; // e.g. PA_SERIAL_PORTS_FILE
    QString secaoArquivo;        // e.g. PortasSeriais
};

// The value mapped to the name, the list winning over the file; nothing when neither maps it.
// Malformed list entries and a named file that does not exist are warned about and skipped.
std::optional<QString> ProcurarMapeamentoPorta(const FonteMapeamentoPortas& fonte, const QString& nome);
