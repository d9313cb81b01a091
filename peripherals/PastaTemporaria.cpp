#include "PastaTemporaria.h"

#include <QDir>

QString PastaTemporaria()
{
    const QString sistema = QDir::tempPath();
#ifdef Q_OS_WIN
    const QString reserva = QStringLiteral("C:/TEMP/ORBIS");
#else
    const QString reserva = QStringLiteral("/tmp/ORBIS");
#endif
    const QString pasta = sistema.isEmpty() ? reserva : QDir(sistema).filePath(QStringLiteral("MORVELTA"));
    QDir().mkpath(pasta);
    return QDir::toNativeSeparators(pasta + u'/');
}
