/*
 * Stages a failed posting and records how the application reacts to it. Log rows are inserted
 * first, then an error is handed to the error dialog, and a callback prepared beforehand works on
 * the inconsistency window that appears. The callback captures the grid, the footer, a screenshot
 * and a PDF, then leaves through the window's own button. Only after that are the remaining
 * inconsistencies counted.
 */
#include "AccountingShowcase.h"

#include "DemoDatabase.h"
#include "Session.h"
#include "TDataModule_Library.h"
#include "TF_Erro.h"
#include "TF_ProcessarContabilizacaoInconsistencia.h"
#include "TRodapeGrade.h"
#include "WhenModal.h"

#include <QAbstractItemModel>
#include <QPrinter>
#include <QTableView>
#include <QToolButton>

#include <stdexcept>

namespace {

// What a posting of the day's production left behind when it failed, under the session's user.
void logFailedPosting(oracle::Session& session)
{
    // Each string is a ready SQL value list in the order of the columns named in the INSERT,
    // quotes included.
    const char* const rows[] = {
        "1, TRUNC(SYSDATE), 58101, 'PRODUCAO', 'OP 801', 'Conta contábil do produto 100001 não informada'",
        "1, TRUNC(SYSDATE), 58102, 'PRODUCAO', 'OP 802', 'Centro de custo da linha Desossa 01 inativo desde o "
        "último fechamento; a produção do dia não pode ser contabilizada até que um centro de custo ativo seja "
        "associado à linha no cadastro de linhas de produção e o período contábil do mês esteja aberto para "
        "lançamentos de produção, conforme parametrizado pela controladoria para a empresa e a filial'",
        "1, TRUNC(SYSDATE), 58103, 'ESTOQUE', 'LOTE 26350', 'Almoxarifado de destino sem conta de estoque'",
    };
    for (const char* row : rows)
        session.execute(std::string("INSERT INTO ORBIS_FIS.LOG_INCONSISTENCIA_CONTABIL "
                                    "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (") +
                        row + ")");
}

int inconsistenciesLeft(oracle::Session& session)
{
    oracle::Cursor count = session.query(
        "SELECT (SELECT COUNT(*) FROM ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO) + "
        "(SELECT COUNT(*) FROM ORBIS_FIS.LOG_INCONSISTENCIA_CONTABIL) FROM DUAL");
    // The query adds two scalar counts over DUAL, so it yields exactly one row even when both
    // tables are empty.
    count.next();
    return static_cast<int>(count.value(0).asInteger());
}

} // namespace

AccountingShowcase showAccountingFailure(oracle::Session& session, const QString& screenshotPath,
                                         const QString& pdfPath)
{
    logFailedPosting(session);
    AccountingShowcase shown;
    // Starts as a failure and is cleared by the callback, so a window that never opens leaves this
    // text to be thrown below.
    QString problem = QStringLiteral("the inconsistency window did not appear");
    {
        // Declared before the dialog so that it outlives it; both are gone before the
        // inconsistencies are counted.
        const std::unique_ptr<TDataModule_Library> dataModule = attachModuleConnection(session);
        TF_Erro errorDialog;
        // Must be set up before Translate, which brings the window up. It writes to locals by
        // reference, so it has to run before this block ends.
        whenModal<TF_ProcessarContabilizacaoInconsistencia>([&](TF_ProcessarContabilizacaoInconsistencia& window) {
            problem.clear();
            shown.rows = window.cxGrid1->model()->rowCount();
            shown.footer = window.cxGrid1Rodape->Texto();
            if (!window.grab().save(screenshotPath))
                problem = QStringLiteral("cannot write ") + screenshotPath;
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfPath);
            window.Imprimir(printer);
            // Failures are noted rather than thrown, so the window is still closed below; if both
            // files fail, the PDF's message replaces the screenshot's.
            if (printer.printerState() == QPrinter::Error)
                problem = QStringLiteral("cannot write ") + pdfPath;
            window.B_Sair->click();
        });
        errorDialog.Translate(nullptr, std::runtime_error("ORA-20001: CTB_ONLINE - lançamento da produção rejeitado"));
    }
    if (!problem.isEmpty())
        throw std::runtime_error(problem.toStdString());
    shown.left = inconsistenciesLeft(session);
    return shown;
}
