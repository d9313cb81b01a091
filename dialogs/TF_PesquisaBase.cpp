/*
 * Joins the toolbar, search panel and result grid the search windows share. Rows pass from the
 * query in modelo_ through a sort proxy to the grid, so a grid row and a query row may differ, and
 * LinhaAtual and IrParaLinha translate between them. The button, F3 and Enter all end in the
 * derived window's Pesquisar, and a reopened model makes its first row current.
 */
#include "TF_PesquisaBase.h"

#include "DatabaseRegistry.h"
#include "TModeloConsulta.h"
#include "TQuery.h"
#include "TratadorExcecoes.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TF_PesquisaBase::TF_PesquisaBase(const QString& textoPesquisa, TModeloConsulta* modelo, QWidget* parent)
    : TF_Global_Form5(parent)
    , modelo_(modelo)
{
    // The model arrives without an owner; from here it is deleted with the window.
    modelo_->setParent(this);
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(640, 420);

    B_OK = BotaoBarra(QStringLiteral("&OK"), true);
    B_Cancela = BotaoBarra(QStringLiteral("&Cancela"), true);
    botaoPesquisa_ = BotaoBarra(textoPesquisa, true, &acaoBotaoPesquisa_);
    connect(B_OK, &QToolButton::clicked, this, Protegido(B_OK, [this] { B_OKClick(); }));
    connect(B_Cancela, &QToolButton::clicked, this, Protegido(B_Cancela, [this] { B_CancelaClick(); }));

    Pesquisar1 = new QAction(textoPesquisa, this);
    Pesquisar1->setShortcut(Qt::Key_F3);
    Pesquisar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Pesquisar1);
    connect(Pesquisar1, &QAction::triggered, this, Protegido(this, [this] { Pesquisar(); }));
    connect(botaoPesquisa_, &QToolButton::clicked, this, Protegido(botaoPesquisa_, [this] { Pesquisar(); }));

    Panel_Pesquisa = new QFrame(this);
    Panel_Pesquisa->setFrameShape(QFrame::StyledPanel);
    Conteudo()->addWidget(Panel_Pesquisa);

    // The query is attached before a derived constructor's body runs, so Consulta() can be
    // dereferenced there.
    modelo_->Anexar(std::make_unique<TQuery>(kDataBase));
    ordenacao_ = new QSortFilterProxyModel(this);
    ordenacao_->setSourceModel(modelo_);
    grade_ = new QTableView(this);
    grade_->setModel(ordenacao_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setSectionsClickable(true);
    Conteudo()->addWidget(grade_, 1);
    connect(grade_, &QTableView::doubleClicked, this, Protegido(grade_, [this] { DuploClique(); }));
    // A new result starts on its first row, as a dataset does when it opens.
    connect(modelo_, &TModeloConsulta::Reaberto, this, [this] { IrParaLinha(0); });
}

void TF_PesquisaBase::OferecerPesquisa(bool oferecer)
{
    // The panel, the toolbar button and the F3 action are separate objects, so each is switched;
    // left enabled, F3 would still search with the panel hidden.
    Panel_Pesquisa->setVisible(oferecer);
    acaoBotaoPesquisa_->setVisible(oferecer);
    Pesquisar1->setEnabled(oferecer);
}

void TF_PesquisaBase::B_OKClick()
{
    done(QDialog::Accepted);
}

void TF_PesquisaBase::B_CancelaClick()
{
    done(QDialog::Rejected);
}

TQuery& TF_PesquisaBase::Consulta() const
{
    return *modelo_->Consulta();
}

int TF_PesquisaBase::LinhaAtual() const
{
    // Without a current cell the invalid index maps to an invalid one, which gives -1.
    const QModelIndex atual = ordenacao_->mapToSource(grade_->currentIndex());
    return atual.isValid() ? atual.row() : -1;
}

void TF_PesquisaBase::IrParaLinha(int linha)
{
    if (linha < 0 || linha >= modelo_->rowCount())
        return;
    const QModelIndex fonte = modelo_->index(linha, 0);
    // The first visible column, so the current row shows even when the first field is hidden.
    QModelIndex alvo = ordenacao_->mapFromSource(fonte);
    // With fields 0 and 1 hidden the current cell lands in column 2; with all hidden it stays in
    // column 0.
    for (int coluna = 0; coluna < ordenacao_->columnCount(); ++coluna)
        if (!grade_->isColumnHidden(coluna)) {
            alvo = alvo.sibling(alvo.row(), coluna);
            break;
        }
    grade_->setCurrentIndex(alvo);
}

TVariant TF_PesquisaBase::ValorAtual(int campo) const
{
    const int linha = LinhaAtual();
    if (linha < 0 || campo < 0 || campo >= modelo_->columnCount())
        return TVariant::null();
    return modelo_->Valor(linha, campo);
}

void TF_PesquisaBase::TeclaEnter(QWidget* foco)
{
    // Without a value field, Enter in the panel searches and moves the focus to the grid, so a
    // second Enter confirms; on a toolbar button it does nothing. With one, Enter searches from
    // that field and confirms from any other focus.
    const bool pesquisa = campoValor_ ? foco == campoValor_ : foco && Panel_Pesquisa->isAncestorOf(foco);
    if (pesquisa) {
        Pesquisar();
        grade_->setFocus();
    } else if (campoValor_ || foco == grade_) {
        B_OKClick();
    }
}

bool TF_PesquisaBase::EscCancela(QWidget* foco) const
{
    Q_UNUSED(foco);
    return true;
}

void TF_PesquisaBase::keyPressEvent(QKeyEvent* event)
{
    QWidget* foco = focusWidget();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ExecutarProtegido(this, [&] { TeclaEnter(foco); });
        return;
    // Escape ends here even when EscCancela refuses it; passed on, QDialog would close the window
    // anyway.
    case Qt::Key_Escape:
        if (EscCancela(foco))
            B_CancelaClick();
        return;
    default:
        TF_Global_Form5::keyPressEvent(event);
    }
}
