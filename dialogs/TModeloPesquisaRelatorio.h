#pragma once
// The multi-select search window's rows: every column of the result, the selection column (0 or
// 1) shown as a check box that the user may change, in the model only, and the rows whose active
// flag is not 1 in red while the active filter is in use.
#include "TModeloConsulta.h"

class TModeloPesquisaRelatorio : public TModeloConsulta {
    Q_OBJECT

public:
    using TModeloConsulta::TModeloConsulta;

    // The selection column; -1 without multi-select.
    int ColunaSelecao = -1;
    // The active-flag column; -1 without one.
    int ColunaAtivo = -1;
    // Whether inactive rows are shown in red.
    bool DestacarInativos = false;

    bool Marcada(int linha) const;
    void Marcar(int linha, bool marcada);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // The selection column has no title.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
};
