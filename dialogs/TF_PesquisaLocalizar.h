#pragma once
// The column-search windows with "&Localizar" ("Iniciado" first among the operators): the button
// waits for a value, Enter in the value field searches and Enter anywhere else confirms, and a
// search that finds exactly one row confirms it at once. Shown for a search, the window starts in
// the value field with its text selected; otherwise in the grid.
#include "TF_PesquisaPorColuna.h"

class TF_PesquisaLocalizar : public TF_PesquisaPorColuna {
    Q_OBJECT

public:
    QToolButton* B_Localiza;

protected:
    TF_PesquisaLocalizar(TModeloConsulta* modelo, QWidget* parent);

    void AposPesquisa() override;
    void showEvent(QShowEvent* event) override;

    // The search panel is in use for the current lookup.
    bool pesquisando_ = false;
};
