#pragma once
// TF_PesquisaGlobal: the lookup whose statement the caller prepares in the window's own query,
// with a parameter WordSearch the window binds from the typed text: contained in, starting or
// ending the compared text ("Modo de Pesquisa:"). A click on a column title rewrites the
// statement's ordering, ascending and then descending (OrdenacaoPorTitulo). A confirmed lookup
// keeps every field of the chosen row for GetResults. F3 and Esc act only from the grid.
#include "TF_PesquisaBase.h"

#include <vector>

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTableView;

class TF_PesquisaGlobal : public TF_PesquisaBase {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QToolButton* B_Pesquisa;
    QLineEdit* Word_Search;
    QGroupBox* GroupBox_Modo;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;

    // The caller's statement and its parameters; WordSearch is bound by the window.
    TQuery& Query1() const { return Consulta(); }
    // 1-based field returned by Open.
    int ResultField = 1;
    // Whether the search panel is offered.
    bool WordSearch = false;
    // Every field of the row chosen by the last confirmed Open, in order.
    std::vector<TVariant> Results;

    // Shows the window modally; field ResultField of the chosen row, null when cancelled.
    TVariant Open();
    // Field `index` (1-based) of the row chosen by the last confirmed Open; null beyond its fields.
    TVariant GetResults(int index) const;
    // Orders the grid's query by the clicked column; a statement that no longer opens is put back
    // after the message "Erro no filtro!".
    void OrdenaGridPorColuna(QTableView* grade, int coluna);
    void FormShow();

protected:
    void Pesquisar() override;
    bool EscCancela(QWidget* foco) const override;
    void showEvent(QShowEvent* event) override;

private:
    // The typed text, raised and trimmed, as the pattern of the chosen mode.
    void VincularWordSearch();
};
