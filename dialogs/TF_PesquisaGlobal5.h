#pragma once
// TF_PesquisaGlobal5: the lookup over a caller's statement with an optional first ordering, a
// column search that confirms at once when it finds exactly one row, and an ascending sort by a
// clicked title. A ROWID column is neither shown nor offered for searching.
#include "TF_PesquisaLocalizar.h"

class QTableView;

class TF_PesquisaGlobal5 : public TF_PesquisaLocalizar {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    QTableView* DBGrid1;

    // Field ResultField (1-based) of the chosen row of SQL, first ordered by OrderField when it is
    // not empty; null when cancelled.
    TVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);

protected:
    void AoPreencherListas() override;

private:
    void OcultarRowid();
};
