#include "DemoDatabase.h"

#include "EmbeddedBackend.h"
#include "OrbisDatabase.h"
#include "Session.h"
#include "TDataModule_Library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

const std::string kUser = "ORBIS";

void removeIfPresent(const QString& path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw std::runtime_error(QStringLiteral("cannot remove %1").arg(path).toStdString());
}

} // namespace

QString demoLabelFile(const QString& databasePath)
{
    const QFileInfo database(databasePath);
    return database.dir().filePath(database.completeBaseName() + QStringLiteral("-labels.prn"));
}

QString demoLabelFolder(const QString& databasePath)
{
    const QFileInfo database(databasePath);
    return database.dir().filePath(QStringLiteral("labels"));
}

QString demoErrorTableFile(const QString& databasePath)
{
    return QFileInfo(databasePath).dir().filePath(QStringLiteral("error-table.pdf"));
}

QString demoLookupScreenshot(const QString& databasePath)
{
    return QFileInfo(databasePath).dir().filePath(QStringLiteral("lookup.png"));
}

QString demoAccountingScreenshot(const QString& databasePath)
{
    return QFileInfo(databasePath).dir().filePath(QStringLiteral("accounting.png"));
}

QString demoAccountingReport(const QString& databasePath)
{
    return QFileInfo(databasePath).dir().filePath(QStringLiteral("accounting-inconsistencies.pdf"));
}

std::unique_ptr<oracle::Session> createDemoDatabase(const QString& databasePath, int weighingMs)
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        removeIfPresent(databasePath + suffix);
    removeIfPresent(demoLabelFile(databasePath));
    removeIfPresent(demoErrorTableFile(databasePath));
    removeIfPresent(demoLookupScreenshot(databasePath));
    removeIfPresent(demoAccountingScreenshot(databasePath));
    removeIfPresent(demoAccountingReport(databasePath));
    if (!QDir(demoLabelFolder(databasePath)).removeRecursively())
        throw std::runtime_error(QStringLiteral("cannot remove %1").arg(demoLabelFolder(databasePath)).toStdString());
    if (!QDir().mkpath(QFileInfo(databasePath).absolutePath()))
        throw std::runtime_error(QStringLiteral("cannot make the folder of %1").arg(databasePath).toStdString());

    orbis::DemoOptions demo;
    demo.workstation = kDemoWorkstation.toStdString();
    demo.secondWorkstation = kSecondWorkstation.toStdString();
    demo.databaseUser = kUser;
    demo.printerPort = QFileInfo(demoLabelFile(databasePath)).absoluteFilePath().toStdString();
    auto session = orbis::openOrbisDatabase(databasePath.toStdString(), kUser, true, demo);
    const auto changed = session->execute("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET TIMEOUT_PESAGEM = :ms WHERE DESCRICAO = :line",
                                          {{"ms", oracle::Value::integer(weighingMs)},
                                           {"line", oracle::Value::text(kDemoLine.toStdString())}});
    if (changed != 1)
        throw std::runtime_error(QStringLiteral("the demo plant has no line \"%1\"").arg(kDemoLine).toStdString());
    return session;
}

QString preLabelBarcode(oracle::Session& session, int preLabelId)
{
    const oracle::Value code = session.queryValue(
        "SELECT CODIGO_BARRAS FROM ORBIS_PCP.PRE_ETIQUETA WHERE ID_PRE_ETIQUETA = :id",
        {{"id", oracle::Value::integer(preLabelId)}});
    if (code.isNull())
        throw std::runtime_error(QStringLiteral("the demo plant has no pre-label %1").arg(preLabelId).toStdString());
    return QString::fromStdString(code.asText());
}

std::unique_ptr<TDataModule_Library> attachModuleConnection(oracle::Session& session)
{
    qputenv("ClientName", kDemoWorkstation.toLocal8Bit());
    auto dataModule = std::make_unique<TDataModule_Library>(std::make_shared<TEmbeddedDriver>(orbis::orbisRoutines()));
    dataModule->Database1.AttachHandle(embeddedHandle(session));
    return dataModule;
}
