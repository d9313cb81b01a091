#pragma once
// TF_PesquisaGlobal5Report: the lookup that returns a list: the chosen row's value or, in
// multi-select mode, the values of every marked row. The caller fills parametrosPesquisa before
// each Open; the window puts them back to their defaults after every lookup. When the statement
// has an active flag (nomeCampoAtivo, or a column ATIVO the statement mentions) the search can be
// limited to active or inactive rows, and inactive rows show in red. The window opens already
// searched with the value left from the previous lookup. The grid sorts itself by a clicked title.
// In multi-select mode the statement's first column, SEL (0 or 1), is the check box column.
#include "ParametrosPesquisa.h"
#include "TF_PesquisaLocalizar.h"

#include <functional>
#include <optional>

class QCheckBox;
class QFrame;
class QTableView;
class QToolButton;
class TModeloPesquisaRelatorio;

class TF_PesquisaGlobal5Report : public TF_PesquisaLocalizar {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    QTableView* cxGrid1DBTableView1;
    QFrame* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QFrame* pnlMultiplasSelecao;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;

    TParametrosPesquisa parametrosPesquisa;

    // The texts chosen, or none when cancelled or when the lookup failed (a failure is absorbed:
    // the parameters are put back and what was gathered up to it is returned).
    std::optional<QStringList> Open();
    // Puts parametrosPesquisa back to its defaults.
    void LimpaParametros();
    // Wraps the caller's statement and opens it.
    void MontaConsultaBase();

    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

protected:
    bool AntesDaPesquisa() override;
    std::optional<QString> LinhaFinal() const override;
    void AposPesquisa() override;
    void DuploClique() override;
    // Closed other than with OK, the parameters go back to their defaults.
    void done(int resultado) override;

private:
    // Binds the result's columns to the grid and the lists; throws when the grid cannot show them.
    void PrepararGrade();
    // Hides what the grid does not show as data; again after every open.
    void AplicarColunas();
    void AjustarLarguras();
    // Sets the selection of every row from its current one.
    void MarcarTodas(const std::function<bool(bool)>& novaMarca);
    // Adds the chosen texts to the list, one by one.
    void Escolher(QStringList& lista);

    TModeloPesquisaRelatorio* modelo_;
    // The active filter is offered for the current lookup.
    bool filtroAtivo_ = false;
    // How many of the result's columns the grid shows, the selection column included.
    int colunasMostradas_ = 0;
};
