#include "LookupShowcase.h"

#include "DemoDatabase.h"
#include "TDataModule_Library.h"
#include "TF_PesquisaGlobal5Report.h"
#include "WhenModal.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include <stdexcept>

namespace {

const QString kProducts = QStringLiteral(
    "select 0 SEL, CODIGO_PRODUTO, DESCRICAO, ATIVO from ORBIS_VEN.PRODUTO order by SEQUENCIAL_PRODUTO");

QStringList rows(const QTableView& grid)
{
    QStringList lines;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        lines << grid.model()->index(row, 1).data().toString() + u' ' + grid.model()->index(row, 2).data().toString();
    return lines;
}

void search(TF_PesquisaGlobal5Report& window, const QString& value)
{
    window.Word_Search->setText(value);
    window.B_Localiza->click();
}

void prepare(TF_PesquisaGlobal5Report& window)
{
    window.parametrosPesquisa.Sql = kProducts;
    window.parametrosPesquisa.ResultField = 1;
    window.parametrosPesquisa.utilizaMultiplasSelecao = true;
}

} // namespace

LookupShowcase showLookup(oracle::Session& session, const QString& screenshotPath)
{
    const std::unique_ptr<TDataModule_Library> dataModule = attachModuleConnection(session);
    TF_PesquisaGlobal5Report window;
    LookupShowcase shown;
    QString problem;

    prepare(window);
    whenModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report&) {
        search(window, QStringLiteral("exporta"));
        QTableView& grid = *window.cxGrid1DBTableView1;
        shown.found = rows(grid);
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            grid.model()->setData(grid.model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
        if (!window.grab().save(screenshotPath))
            problem = QStringLiteral("cannot write ") + screenshotPath;
        window.B_OK->click();
    });
    if (const std::optional<QStringList> returned = window.Open())
        shown.returned = *returned;

    prepare(window);
    whenModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report&) {
        search(window, QStringLiteral("x' OR '1'='1"));
        shown.injectionMatches = window.cxGrid1DBTableView1->model()->rowCount();
        window.B_Cancela->click();
    });
    window.Open();

    if (!problem.isEmpty())
        throw std::runtime_error(problem.toStdString());
    if (shown.found.isEmpty() || shown.returned.size() != shown.found.size() || shown.injectionMatches != 0)
        throw std::runtime_error("the products' lookup did not behave as expected");
    return shown;
}
