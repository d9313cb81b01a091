#pragma once
// What the four search windows share: the white toolbar with "&OK" and "&Cancela", a search panel
// above a grid, and the grid's model reading the query's rows as the grid scrolls to them. A
// confirmed window returns a value of the grid's current row. Each window is a single object shown
// modally for every lookup.
#include "TF_Global_Form5.h"
#include "Variant.h"

#include <QString>

class QAction;
class QFrame;
class QSortFilterProxyModel;
class QTableView;
class QToolButton;
class TModeloConsulta;
class TQuery;

class TF_PesquisaBase : public TF_Global_Form5 {
    Q_OBJECT

public:
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    // The search panel, hidden when a lookup offers no search.
    QFrame* Panel_Pesquisa;
    // The search's menu item (F3); disabled when no search is offered.
    QAction* Pesquisar1;

    // Closes with the result OK / Cancel.
    void B_OKClick();
    void B_CancelaClick();

protected:
    // textoPesquisa: the search item's caption, "&Pesquisar" or "&Localizar". modelo: the grid's
    // rows, all of the result's columns (TModeloConsulta without columns), owned by the window.
    TF_PesquisaBase(const QString& textoPesquisa, TModeloConsulta* modelo, QWidget* parent);

    // The search button on the toolbar, captioned as the search item; each window names it.
    QToolButton* BotaoPesquisa() const { return botaoPesquisa_; }
    // Shows or hides the search panel and button and enables the search item (F3) or not.
    void OferecerPesquisa(bool oferecer);
    QTableView* Grade() const { return grade_; }
    TModeloConsulta* Modelo() const { return modelo_; }
    QSortFilterProxyModel* Ordenacao() const { return ordenacao_; }
    // The search dialogs' query on the shared connection, text set by each window.
    TQuery& Consulta() const;

    // The grid's current row, in the query's own order; -1 without one.
    int LinhaAtual() const;
    void IrParaLinha(int linha);
    // The value of the current row at a 0-based field position; null without a current row.
    TVariant ValorAtual(int campo) const;

    // Runs the window's search.
    virtual void Pesquisar() = 0;
    // A double click on a row.
    virtual void DuploClique() { B_OKClick(); }
    // Whether Esc cancels with the focus on `foco`.
    virtual bool EscCancela(QWidget* foco) const;
    // Enter searches only from this field and confirms everywhere else. Without one, Enter
    // anywhere in the search panel searches and Enter in the grid confirms.
    void DefinirEnterNoValor(QWidget* valor) { campoValor_ = valor; }

    // Enter and Esc reach the window when the control with the focus leaves them.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TeclaEnter(QWidget* foco);

    QWidget* campoValor_ = nullptr;
    QToolButton* botaoPesquisa_;
    QAction* acaoBotaoPesquisa_;
    QTableView* grade_;
    TModeloConsulta* modelo_;
    QSortFilterProxyModel* ordenacao_;
};
