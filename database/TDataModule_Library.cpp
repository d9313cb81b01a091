#include "TDataModule_Library.h"

#include "DatabaseRegistry.h"
#include "NumberFormat.h"
#include "TQuery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kTranslationFile = QStringLiteral("traducaodevexpress.ini");
// The second language of the file.
constexpr int kTranslationLanguage = 1;

QString applicationDirectory()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

double defaultCompany(const TDatabase& database)
{
    double company = 1;
    if (!tryStrToFloat(database.ParamValue(QStringLiteral("DEFAULT COMPANY")), company))
        company = 1;
    return company;
}

} // namespace

TDataModule_Library::TDataModule_Library(std::shared_ptr<TDatabaseDriver> driver, const TConnectionSettings& settings,
                                         const QString& hostDirectory)
    : Database1(kDataBase, std::move(driver)),
      hostDirectory_(hostDirectory.isEmpty() ? applicationDirectory() : hostDirectory)
{
    Database1.setParams(ConfiguredParams(settings));
    Database1.setAfterConnect([this](TDatabase& sender) { Database1AfterConnect(sender); });
    DataModuleCreate();
}

QStringList TDataModule_Library::ConfiguredParams(const TConnectionSettings& settings)
{
    return {
        QStringLiteral("SERVER NAME=") + settings.serverName,
        QStringLiteral("USER NAME=") + settings.userName,
        QStringLiteral("PASSWORD=") + settings.password,
        QStringLiteral("ROLE PASSWORD=") + settings.rolePassword,
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

void TDataModule_Library::DataModuleCreate()
{
    if (hostDirectory_.isEmpty())
        return;
    const QString path = QDir(hostDirectory_).filePath(kTranslationFile);
    if (!QFileInfo(path).isFile() || !cxLocalizer.LoadFromFile(path))
        return;
    cxLocalizer.setLanguageIndex(kTranslationLanguage);
    cxLocalizer.setActive(true);
}

void TDataModule_Library::Database1AfterConnect(TDatabase& sender)
{
    sender.EnableRole(QStringLiteral("ORBIS_USER"), sender.ParamValue(QStringLiteral("ROLE PASSWORD")));
    TQuery query(sender.DatabaseName());
    query.SQL() = QStringList{QStringLiteral("BEGIN ORBIS.SET_NLS_PARAMETERS; END;")};
    query.ExecSQL();
    query.SQL() = QStringList{QStringLiteral("BEGIN ORBIS.PKG_ORBIS.SET_EMPRESA(:empresa); END;")};
    query.ParamByName(QStringLiteral("empresa")).setAsFloat(defaultCompany(sender));
    query.ExecSQL();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    TQuery query(Database1.DatabaseName());
    query.SQL() = QStringList{QStringLiteral("BEGIN ORBIS.PKG_ORBIS.SET_EMPRESA(:empresa); END;")};
    query.ParamByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    query.ExecSQL();
}
