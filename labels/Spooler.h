#pragma once
// Printing through the system's print queue (CUPS here) rather than straight to a port: a label
// in the printer's own language goes through unchanged, as one job.
#include <QString>
#include <QtGlobal>
#include <functional>

// The first installed queue whose name or description contains nome (case ignored) becomes the
// current printer for the rest of the process; with none, the current printer stays. texto goes
// to the current printer as one raw job, UTF-8. Failures are only logged: a label routine calls
// this and carries on.
void ImprimirRawSpooler(const QString& nome, const QString& texto);

// Sends the file's bytes unchanged as one raw job to impressora (empty: the current printer).
// Returns 0, or the CUPS status / errno of the step that failed, after telling the operator
// through avisar; at most one message per call.
qint32 ImprimirArquivoSpooler(const QString& arquivo, const QString& impressora,
                              const std::function<void(const QString& mensagem)>& avisar);
