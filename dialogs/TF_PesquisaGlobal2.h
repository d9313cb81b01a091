#pragma once
// TF_PesquisaGlobal2: the lookup over a caller's statement with a column search ("Contendo" first
// among the operators) and an ascending sort by a clicked title. Enter anywhere in the search
// panel searches and moves to the grid; Enter in the grid confirms.
#include "TF_PesquisaPorColuna.h"

class QTableView;
class QToolButton;

class TF_PesquisaGlobal2 : public TF_PesquisaPorColuna {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QToolButton* B_Pesquisa;

    // Field ResultField (1-based) of the chosen row of SQL; null when cancelled.
    TVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

protected:
    void showEvent(QShowEvent* event) override;
};
