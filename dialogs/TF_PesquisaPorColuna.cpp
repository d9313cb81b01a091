/*
 * Builds a search on one column of a wrapped statement and runs it. Pesquisar makes a condition
 * from the controls, swaps it into the query's lines, binds the value and reopens the model, with
 * virtual steps before, during and after for derived windows. AbrirEnvolvida covers the whole
 * modal run for windows that are given a statement. The chosen column is checked against the names
 * saved by PreencherColunas, so that must run before the first search.
 */
#include "TF_PesquisaPorColuna.h"

#include "ConsultaMarcada.h"
#include "CursorEspera.h"
#include "TModeloConsulta.h"
#include "TQuery.h"
#include "TratadorExcecoes.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

TF_PesquisaPorColuna::TF_PesquisaPorColuna(const QString& textoPesquisa, const QStringList& operadores,
                                           TModeloConsulta* modelo, QWidget* parent)
    : TF_PesquisaBase(textoPesquisa, modelo, parent)
{
    ComboBox1 = new QComboBox(Panel_Pesquisa);
    ComboBox2 = new QComboBox(Panel_Pesquisa);
    ComboBox2->addItems(operadores);
    Word_Search = new QLineEdit(Panel_Pesquisa);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel_Pesquisa);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel_Pesquisa);
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel_Pesquisa);
    RadioMaiuscula->setChecked(true);

    auto* grade = new QGridLayout(Panel_Pesquisa);
    grade->addWidget(new QLabel(QStringLiteral("Campo:"), Panel_Pesquisa), 0, 0);
    grade->addWidget(ComboBox1, 1, 0);
    grade->addWidget(new QLabel(QStringLiteral("Operador:"), Panel_Pesquisa), 0, 1);
    grade->addWidget(ComboBox2, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Valor:"), Panel_Pesquisa), 0, 2);
    grade->addWidget(Word_Search, 1, 2);
    auto* caixas = new QHBoxLayout;
    caixas->addWidget(RadioMaiuscula);
    caixas->addWidget(RadioMinuscula);
    caixas->addWidget(RadioIdentico);
    grade->addLayout(caixas, 2, 0, 1, 3);
    grade->setColumnStretch(2, 1);
}

TCaixaPesquisa TF_PesquisaPorColuna::Caixa() const
{
    if (RadioMinuscula->isChecked())
        return TCaixaPesquisa::Minusculas;
    if (RadioIdentico->isChecked())
        return TCaixaPesquisa::Identico;
    return TCaixaPesquisa::Maiusculas;
}

QString TF_PesquisaPorColuna::ColunaEscolhida() const
{
    return ConsultaMarcada::ColunaCitada(ComboBox1->currentText(), colunasDoResultado_);
}

void TF_PesquisaPorColuna::Pesquisar()
{
    TCursorEspera espera;
    if (!AntesDaPesquisa())
        return;
    const TCondicaoPesquisa condicao =
        CondicaoPesquisa(ColunaEscolhida(), Caixa(), ComboBox2->currentText(), Word_Search->text());
    QStringList linhas = Consulta().SQL();
    ConsultaMarcada::SubstituirFiltro(linhas, condicao.linha);
    // No value adds no line, while an empty string still adds an empty one. The extra line comes
    // last, after the filter has been replaced.
    if (const std::optional<QString> final = LinhaFinal())
        linhas << *final;
    Consulta().SQL() = linhas;
    // Bound once the new lines are in place and before the query opens with them.
    Consulta().ParamByName(kParametroPesquisa).setAsString(condicao.valor);
    Modelo()->Reabrir();
    AposPesquisa();
}

void TF_PesquisaPorColuna::PreencherColunas()
{
    colunasDoResultado_ = Modelo()->Campos();
    ComboBox1->clear();
    ComboBox1->addItems(colunasDoResultado_);
}

void TF_PesquisaPorColuna::RetirarDaListaDeColunas(const QString& campo)
{
    // Goes backwards because removing an item shifts the later ones down.
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (ComboBox1->itemText(i).compare(campo, Qt::CaseInsensitive) == 0)
            ComboBox1->removeItem(i);
}

void TF_PesquisaPorColuna::SelecionarPadroes(int campoPadrao, int operadorPadrao)
{
    // Turns a 1-based position into an index: of 5 items, 3 gives 2, while 0 or 6 gives -1, which
    // leaves the list with nothing selected.
    const auto posicao = [](int umBaseado, int itens) { return umBaseado >= 1 && umBaseado <= itens ? umBaseado - 1 : -1; };
    ComboBox1->setCurrentIndex(posicao(campoPadrao, ComboBox1->count()));
    ComboBox2->setCurrentIndex(posicao(operadorPadrao, ComboBox2->count()));
}

bool TF_PesquisaPorColuna::UmaLinha() const
{
    // One row read so far does not prove there is no second, so the model must also have reached
    // the end of the result.
    return Modelo()->rowCount() == 1 && Modelo()->Completo();
}

TVariant TF_PesquisaPorColuna::AbrirEnvolvida(const QStringList& linhas, int ResultField, int DefaultField,
                                              int DefaultOperator, pgStyle Style)
{
    Modelo()->Fechar();
    Consulta().SQL() = linhas;
    Modelo()->Reabrir();
    const bool pesquisa = Style == pgWordSearch;
    OferecerPesquisa(pesquisa);
    if (pesquisa) {
        PreencherColunas();
        // The defaults are applied before AoPreencherListas takes columns out, so DefaultField
        // counts every field of the result. With ROWID first, position 2 selects the field after
        // it, which stays selected once ROWID is removed.
        SelecionarPadroes(DefaultField, DefaultOperator);
        AoPreencherListas();
    }
    TVariant resultado = TVariant::null();
    // The value is read while the query is still open; the close comes after it.
    if (exec() == QDialog::Accepted)
        resultado = ValorAtual(ResultField - 1);
    Modelo()->Fechar();
    return resultado;
}

void TF_PesquisaPorColuna::OrdenarPeloTitulo()
{
    connect(Grade()->horizontalHeader(), &QHeaderView::sectionClicked, this,
            Protegido(Grade(), [this](int coluna) { OrdenarPelaColuna(coluna); }));
}

void TF_PesquisaPorColuna::OrdenarPelaColuna(int coluna)
{
    TCursorEspera espera;
    // The grid shows the result's fields in their own order.
    const QStringList campos = Modelo()->Campos();
    // The fields may be gone after a failed search, so the clicked index is checked before use.
    if (coluna < 0 || coluna >= campos.size())
        return;
    // Starting from the current lines keeps the search filter in force while the order changes.
    QStringList linhas = Consulta().SQL();
    ConsultaMarcada::SubstituirOrdem(linhas, ConsultaMarcada::ColunaCitada(campos[coluna], campos));
    Consulta().SQL() = linhas;
    Modelo()->Reabrir();
}
