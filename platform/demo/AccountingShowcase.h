#pragma once
// A failed accounting posting on the demo plant, as the module handles it: the posting has logged
// its inconsistencies and raised its "CTB_ONLINE" error; the error dialog's handler shows them in
// the inconsistency window instead of the error dialog, the window's report is printed, and the
// inconsistencies are cleared once the window is closed.
#include <QString>

namespace oracle {
class Session;
}

struct AccountingShowcase {
    // The window's grid rows and its footer text.
    int rows = 0;
    QString footer;
    // Inconsistencies left in both tables after the window closed.
    int left = -1;
};

// Saves the window's screenshot and its report as a PDF. Throws std::runtime_error when the window
// does not appear or a file cannot be written.
AccountingShowcase showAccountingFailure(oracle::Session& session, const QString& screenshotPath,
                                         const QString& pdfPath);
