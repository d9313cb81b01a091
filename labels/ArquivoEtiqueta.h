#pragma once
// The label file of a fixed-field layout: where it goes, how a result row becomes its lines and
// how they are written (in the Windows code page, each line ended by CR LF, as the printer ports
// expect).
#include "ColunaEtiqueta.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// "etiqueta_" + box number in pasta; while that file exists, the same followed by the clock's
// "DDMMYY_HH_NN_SS", the clock read again for each try. Nothing when eleven time-stamped names
// were taken as well.
std::optional<QString> NomeArquivoEtiqueta(const QString& pasta, const QString& numeroCaixa,
                                           const std::function<QDateTime()>& agora);

// The lines of one row: consecutive columns of one record (the same name up to its first "_",
// the whole name without one) are joined into one line, trimmed of blanks and control characters
// at both ends. Each row starts its first line afresh.
QStringList LinhasDaEtiqueta(const std::vector<ColunaEtiqueta>& colunas);

// Creates the file (and its folder) and writes the lines; EImpressora naming the file when the
// folder or the file cannot be written.
void GravarArquivoEtiqueta(const QString& caminho, const QStringList& linhas);
