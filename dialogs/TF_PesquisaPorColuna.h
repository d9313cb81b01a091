#pragma once
// The search windows that search one column of the caller's statement: the column list, the
// operator list, the value and the letter-case choice build the one WHERE line of the wrapped
// statement (ConsultaMarcada, CondicaoPesquisa), the value always bound. Each search replaces
// the previous one.
#include "CondicaoPesquisa.h"
#include "ParametrosPesquisa.h"
#include "TF_PesquisaBase.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QRadioButton;

class TF_PesquisaPorColuna : public TF_PesquisaBase {
    Q_OBJECT

public:
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

    TCaixaPesquisa Caixa() const;

protected:
    TF_PesquisaPorColuna(const QString& textoPesquisa, const QStringList& operadores, TModeloConsulta* modelo,
                         QWidget* parent);

    // Runs the search on the query's current lines, with the hourglass; a window adds its checks
    // before (AntesDaPesquisa), its own last line (LinhaFinal) and what follows (AposPesquisa).
    void Pesquisar() override;
    virtual bool AntesDaPesquisa() { return true; }
    virtual std::optional<QString> LinhaFinal() const { return std::nullopt; }
    virtual void AposPesquisa() {}

    // Fills the column list with the result's field names.
    void PreencherColunas();
    // Takes the column of that name, in any letter case, out of the column list.
    void RetirarDaListaDeColunas(const QString& campo);
    // Preselects the 1-based column and operator positions; none beyond the lists.
    void SelecionarPadroes(int campoPadrao, int operadorPadrao);
    // Whether the current result has exactly one row.
    bool UmaLinha() const;

    // Open of the windows given a statement: opens the wrapped lines, offers the search or not,
    // shows the window modally and returns field ResultField (1-based) of the chosen row, or null
    // when cancelled. The query is closed afterwards.
    TVariant AbrirEnvolvida(const QStringList& linhas, int ResultField, int DefaultField, int DefaultOperator,
                            pgStyle Style);
    // After the column list is filled in AbrirEnvolvida.
    virtual void AoPreencherListas() {}
    // A click on a column title orders the statement by that column, ascending.
    void OrdenarPeloTitulo();
    void OrdenarPelaColuna(int coluna);

private:
    // The chosen column, once checked against the result's columns.
    QString ColunaEscolhida() const;

    // The result's columns when the column list was filled; a search that failed leaves the grid
    // without columns, and the next search still checks against these.
    QStringList colunasDoResultado_;
};
