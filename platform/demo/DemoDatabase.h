#pragma once
// The demo's plant database: made new for every run (the file, its journal files and the label
// printers' file and folder of the last run are removed), with the demo plant for the demo's two
// workstations and the serial line's weighing time cut short, so boxes follow each other briskly.
#include <QString>

#include <memory>

class TDataModule_Library;

namespace oracle {
class Session;
}

// The workstations the demo plant's peripherals are for (the second one's station joins the
// serial line's at the end of its run), and the serial line, whose weighing time the demo cuts
// short.
inline const QString kDemoWorkstation = QStringLiteral("ESTACAO01");
inline const QString kSecondWorkstation = QStringLiteral("ESTACAO02");
inline const QString kDemoLine = QStringLiteral("Desossa 01 - Balança Serial");

// The file the workstation's label printer writes to: beside the database, "<name>-labels.prn".
QString demoLabelFile(const QString& databasePath);

// The folder the demo's virtual label printer keeps its jobs in: "labels" beside the database.
QString demoLabelFolder(const QString& databasePath);

// The printed table of error codes the demo saves: beside the database, "error-table.pdf".
QString demoErrorTableFile(const QString& databasePath);

// What the demo saves of the module's other windows, beside the database: the lookup window
// ("lookup.png"), the accounting inconsistency window ("accounting.png") and its report
// ("accounting-inconsistencies.pdf").
QString demoLookupScreenshot(const QString& databasePath);
QString demoAccountingScreenshot(const QString& databasePath);
QString demoAccountingReport(const QString& databasePath);

// Throws std::runtime_error naming the file when an old file cannot be removed or the database
// cannot be made.
std::unique_ptr<oracle::Session> createDemoDatabase(const QString& databasePath, int weighingMs);

// The module's connection on the session, as the station on the demo's workstation has it, for
// reading the database with the module's own routines in the demo's process.
std::unique_ptr<TDataModule_Library> attachModuleConnection(oracle::Session& session);

// The barcode the reader sends for a pre-label; throws std::runtime_error when there is none.
QString preLabelBarcode(oracle::Session& session, int preLabelId);
