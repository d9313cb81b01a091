#pragma once
// TDataModule_Library: the module's data module, created when the module is loaded and freed at
// its exit. It holds
//   Database1             the connection "Data_Base" every query of the module runs on;
//   siLangDispatcher_Main the active language (1 Portuguese, 2 Spanish, 3 English);
//   cxLocalizer           component texts from "traducaodevexpress.ini" beside the host
//                         executable, second language of the file, when the file exists.
//
// Normally the host attaches its open session to Database1 and nothing else happens. When no
// session is attached, the first query logs in with the configured parameter list and
// Database1AfterConnect runs once per login: it enables the role ORBIS_USER with the parameter
// "ROLE PASSWORD", sets the session's national-language parameters and makes the parameter
// "DEFAULT COMPANY" (1 when absent, empty or no number) the current company.
#include "TComponentLocalizer.h"
#include "TDatabase.h"
#include "TLanguageDispatcher.h"

#include <QString>
#include <QStringList>

#include <memory>

// What the module's own login needs; settings of the installation, empty by default.
struct TConnectionSettings {
    QString serverName; // the service; for the embedded database, the database file
    QString userName;
    QString password;
    QString rolePassword; // of the role ORBIS_USER
};

class TDataModule_Library {
public:
    // driver: the database client. hostDirectory: the folder of the host executable (the
    // application's folder when empty; no translation file is looked for without either).
    // Throws EDatabaseError when a connection "Data_Base" exists already.
    explicit TDataModule_Library(std::shared_ptr<TDatabaseDriver> driver, const TConnectionSettings& settings = {},
                                 const QString& hostDirectory = {});

    // The parameter list of Database1 until the host replaces it.
    static QStringList ConfiguredParams(const TConnectionSettings& settings);

    TDatabase Database1;
    TLanguageDispatcher siLangDispatcher_Main;
    TComponentLocalizer cxLocalizer;

    // Loads the component translation file; a missing or unreadable one changes nothing.
    void DataModuleCreate();
    // The connect actions, in order; the first failure propagates and skips the rest.
    void Database1AfterConnect(TDatabase& sender);
    // Makes the company current in the database session; a failure propagates.
    void SetEmpresa(double codigo_empresa);

private:
    QString hostDirectory_;
};
