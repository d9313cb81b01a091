#pragma once
// Text as 8-bit bytes of the Windows code page (1252), which the plants' controllers speak.
#include <QByteArray>
#include <QString>

QByteArray ParaCodePage(const QString& texto);
QString DeCodePage(const QByteArray& bytes);
