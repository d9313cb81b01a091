/*
 * Answers a lookup with a list of texts, taken from the current row or from the marked ones. Open
 * wraps the statement held in parametrosPesquisa, binds the columns to the grid, searches once and
 * shows the window only if that search was not already accepted. Each search goes through
 * AntesDaPesquisa, LinhaFinal and AposPesquisa, called in that order by the base class. They share
 * parametrosPesquisa, filtroAtivo_ and the model's column numbers, which must therefore be set
 * before the first search.
 */
#include "TF_PesquisaGlobal5Report.h"

#include "ConsultaMarcada.h"
#include "EDatabaseError.h"
#include "TModeloPesquisaRelatorio.h"
#include "TQuery.h"
#include "TratadorExcecoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QtDebug>

namespace {

// The grid binds at most nine data columns, plus the selection column in multi-select mode.
constexpr int kColunasDeDados = 9;

QToolButton* botaoSelecao(QWidget* pai, const QString& dica)
{
    auto* botao = new QToolButton(pai);
    botao->setText(dica);
    botao->setToolTip(dica);
    botao->setAutoRaise(true);
    return botao;
}

// Gives the first position whose name matches in any letter case, or -1 when there is none:
// "ativo" finds "ATIVO".
int IndiceSemCaixa(const QStringList& campos, const QString& nome)
{
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].toUpper() == nome.toUpper())
            return i;
    return -1;
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : TF_PesquisaLocalizar(new TModeloPesquisaRelatorio, parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    // The cast holds because the constructor itself passes a TModeloPesquisaRelatorio to the base
    // class.
    modelo_ = static_cast<TModeloPesquisaRelatorio*>(Modelo());
    cxGrid1DBTableView1 = Grade();
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    Ordenacao()->setSortRole(TModeloConsulta::kPapelOrdenacao);
    cxGrid1DBTableView1->setSortingEnabled(true);
    // Column -1 means no sorting, so the rows keep the statement's order until a title is clicked.
    cxGrid1DBTableView1->sortByColumn(-1, Qt::AscendingOrder);
    // Sorting needs every row, not only those the grid has shown.
    connect(cxGrid1DBTableView1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            Protegido(cxGrid1DBTableView1, [this] { modelo_->LerTudo(); }));
    QPalette cores = cxGrid1DBTableView1->palette();
    cores.setColor(QPalette::Highlight, QColor(10, 36, 106));
    cores.setColor(QPalette::HighlightedText, Qt::white);
    cxGrid1DBTableView1->setPalette(cores);
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] { AplicarColunas(); });

    pnlAtivo = new QFrame(Panel_Pesquisa);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkAtivos->setChecked(true);
    auto* situacoes = new QHBoxLayout(pnlAtivo);
    situacoes->setContentsMargins(0, 0, 0, 0);
    situacoes->addWidget(chkAtivos);
    situacoes->addWidget(chkInativos);
    situacoes->addStretch();
    // TF_PesquisaPorColuna lays out rows 0 to 2 of this panel in three columns, so row 3 is the
    // first free one. The cast depends on that layout staying a QGridLayout.
    static_cast<QGridLayout*>(Panel_Pesquisa->layout())->addWidget(pnlAtivo, 3, 0, 1, 3);
    // The clicked signal comes from the user's action and not from setChecked, so Open can reset
    // both boxes without starting a search.
    for (QCheckBox* situacao : {chkAtivos, chkInativos})
        connect(situacao, &QCheckBox::clicked, this, Protegido(situacao, [this] { Pesquisar(); }));

    pnlMultiplasSelecao = new QFrame(this);
    b_SelecionarTodos = botaoSelecao(pnlMultiplasSelecao, QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = botaoSelecao(pnlMultiplasSelecao, QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = botaoSelecao(pnlMultiplasSelecao, QStringLiteral("Inverter Seleção"));
    auto* selecao = new QHBoxLayout(pnlMultiplasSelecao);
    selecao->setContentsMargins(0, 0, 0, 0);
    selecao->addWidget(b_SelecionarTodos);
    selecao->addWidget(b_DesmarcarTodos);
    selecao->addWidget(b_InverterSelecao);
    selecao->addStretch();
    Conteudo()->addWidget(pnlMultiplasSelecao);
    connect(b_SelecionarTodos, &QToolButton::clicked, this,
            Protegido(b_SelecionarTodos, [this] { b_SelecionarTodosClick(); }));
    connect(b_DesmarcarTodos, &QToolButton::clicked, this,
            Protegido(b_DesmarcarTodos, [this] { b_DesmarcarTodosClick(); }));
    connect(b_InverterSelecao, &QToolButton::clicked, this,
            Protegido(b_InverterSelecao, [this] { b_InverterSelecaoClick(); }));

    LimpaParametros();
}

void TF_PesquisaGlobal5Report::LimpaParametros()
{
    parametrosPesquisa = TParametrosPesquisa{};
}

void TF_PesquisaGlobal5Report::MontaConsultaBase()
{
    Modelo()->Fechar();
    Consulta().SQL() = ConsultaMarcada::EnvolverComAlias(parametrosPesquisa.Sql);
    Modelo()->Reabrir();
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> lista;
    try {
        pnlMultiplasSelecao->setVisible(parametrosPesquisa.utilizaMultiplasSelecao);
        // A plain text match: a mention of ATIVO anywhere in the statement turns the filter on,
        // and PrepararGrade then throws unless the result has a column of that name.
        if (parametrosPesquisa.nomeCampoAtivo.isEmpty()
            && parametrosPesquisa.Sql.toUpper().contains(QLatin1String("ATIVO")))
            parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
        filtroAtivo_ = !parametrosPesquisa.nomeCampoAtivo.isEmpty();
        pnlAtivo->setVisible(filtroAtivo_);

        MontaConsultaBase();
        OferecerPesquisa(true);
        // The order matters: PrepararGrade counts and removes entries of the list filled here, and
        // the default position is then applied to the reduced list.
        PreencherColunas();
        PrepararGrade();
        SelecionarPadroes(parametrosPesquisa.DefaultField.toInt(), parametrosPesquisa.DefaultOperator.toInt());
        pesquisando_ = true;

        // As shown, the window searches at once with the value left from the last lookup; a single
        // row found is the answer without showing the window.
        setResult(QDialog::Rejected);
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
        Pesquisar();
        const int resultado = result() == QDialog::Accepted ? int(QDialog::Accepted) : exec();
        if (resultado == QDialog::Accepted) {
            // The list exists before it is filled, so confirming with no row marked gives an empty
            // list, not the "none" of a cancelled lookup. Escolher needs ResultField and the open
            // rows, hence it runs before LimpaParametros and Fechar.
            lista.emplace();
            Escolher(*lista);
            LimpaParametros();
        }
        Modelo()->Fechar();
        return lista;
    } catch (const std::exception& falha) {
        qWarning().noquote() << QStringLiteral("Pesquisa não concluída:") << MensagemExcecao(falha);
        LimpaParametros();
        return lista;
    }
}

void TF_PesquisaGlobal5Report::PrepararGrade()
{
    const QStringList campos = Modelo()->Campos();
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    // The limit is 10 columns, or 11 with the selection column, one more than AplicarColunas
    // shows. In single mode a tenth column (index 9) is accepted but hidden, and an eleventh
    // throws.
    if (campos.size() > kColunasDeDados + (multipla ? 2 : 1))
        throw EDatabaseError(QStringLiteral("A pesquisa tem %1 colunas, mais do que a grade pode mostrar.")
                                 .arg(campos.size()));
    // A value of -1 switches the column off; the other methods test its sign to tell the two modes
    // apart.
    modelo_->ColunaSelecao = multipla ? 0 : -1;
    modelo_->ColunaAtivo = -1;
    if (filtroAtivo_) {
        modelo_->ColunaAtivo = IndiceSemCaixa(campos, parametrosPesquisa.nomeCampoAtivo);
        if (modelo_->ColunaAtivo < 0)
            throw EDatabaseError(QStringLiteral("A coluna de situação \"%1\" não faz parte do resultado da pesquisa.")
                                     .arg(parametrosPesquisa.nomeCampoAtivo));
        RetirarDaListaDeColunas(parametrosPesquisa.nomeCampoAtivo);
    }
    modelo_->DestacarInativos = filtroAtivo_;
    // Counted after the active column has left the list and before SEL does. A result of SEL,
    // CODIGO, NOME, ATIVO gives 3, so indexes 0 to 2 are shown and 3 is hidden. Columns are hidden
    // from the right, so the active one has to come last to be the one left out.
    colunasMostradas_ = int(ComboBox1->count());
    // Needed here although resets call it too: a reset during MontaConsultaBase ran with the
    // column numbers of the previous lookup.
    AplicarColunas();
    AjustarLarguras();
    if (multipla)
        RetirarDaListaDeColunas(QStringLiteral("SEL"));
}

void TF_PesquisaGlobal5Report::AplicarColunas()
{
    // The last index shown is 9 in multi-select mode (SEL at 0, data at 1 to 9) and 8 otherwise
    // (data at 0 to 8).
    const int ultimaDeDados = modelo_->ColunaSelecao == 0 ? kColunasDeDados : kColunasDeDados - 1;
    for (int coluna = 0; coluna < Modelo()->columnCount(); ++coluna)
        cxGrid1DBTableView1->setColumnHidden(coluna, coluna >= colunasMostradas_ || coluna > ultimaDeDados);
}

void TF_PesquisaGlobal5Report::AjustarLarguras()
{
    // Up to three columns share the grid's width; more are as wide as their contents.
    QHeaderView* titulos = cxGrid1DBTableView1->horizontalHeader();
    if (colunasMostradas_ > 3) {
        // Stretched sections ignore sizes set by code, so the mode must change before the columns
        // are fitted to their contents.
        titulos->setSectionResizeMode(QHeaderView::Interactive);
        cxGrid1DBTableView1->resizeColumnsToContents();
    } else {
        titulos->setSectionResizeMode(QHeaderView::Stretch);
    }
}

void TF_PesquisaGlobal5Report::AposPesquisa()
{
    // Widths depend on the rows just read, so they are fitted again; the base method follows, as
    // it may confirm a lone row.
    AjustarLarguras();
    TF_PesquisaLocalizar::AposPesquisa();
}

// Returning false makes Pesquisar stop with the query untouched. Wrapping the statement afresh
// also drops the line that LinhaFinal added last time; otherwise a flag = 1 line and a later flag
// = 0 line would both stay and match no row.
bool TF_PesquisaGlobal5Report::AntesDaPesquisa()
{
    if (filtroAtivo_ && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        QMessageBox::information(this, QStringLiteral("Informação"),
                                 QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return false;
    }
    // Each search starts again from the caller's statement.
    Consulta().SQL() = ConsultaMarcada::EnvolverComAlias(parametrosPesquisa.Sql);
    return true;
}

// Without the filter no line is added. Equal boxes mean both are checked, as AntesDaPesquisa
// refuses neither, so the extra line is empty and restricts nothing. With one box checked the line
// goes on from the WHERE condition with AND, comparing the flag with 1 for active or 0 for
// inactive.
std::optional<QString> TF_PesquisaGlobal5Report::LinhaFinal() const
{
    if (!filtroAtivo_)
        return std::nullopt;
    if (chkAtivos->isChecked() == chkInativos->isChecked())
        return QString();
    const QString coluna = ConsultaMarcada::ColunaCitada(Modelo()->Campos().value(modelo_->ColunaAtivo), Modelo()->Campos());
    return QStringLiteral(" AND %1 = %2 ").arg(coluna, chkAtivos->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// In multi-select mode the row is marked before confirming, so it enters the list even if its box
// was not ticked; rows marked earlier stay in it as well.
void TF_PesquisaGlobal5Report::DuploClique()
{
    const int linha = LinhaAtual();
    if (modelo_->ColunaSelecao >= 0 && linha >= 0)
        modelo_->Marcar(linha, true);
    B_OKClick();
}

void TF_PesquisaGlobal5Report::done(int resultado)
{
    // After an acceptance the parameters must survive this call, because Open still reads
    // ResultField from them in Escolher and clears them itself.
    if (resultado != QDialog::Accepted)
        LimpaParametros();
    TF_PesquisaLocalizar::done(resultado);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick()
{
    MarcarTodas([](bool) { return true; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick()
{
    MarcarTodas([](bool) { return false; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick()
{
    MarcarTodas([](bool marcada) { return !marcada; });
}

void TF_PesquisaGlobal5Report::MarcarTodas(const std::function<bool(bool)>& novaMarca)
{
    if (modelo_->ColunaSelecao < 0)
        return;
    if (!Consulta().Active())
        Modelo()->Reabrir();
    const int atual = LinhaAtual();
    // The row count covers just the rows read so far, so without this the loop would miss the
    // rest. The current row is noted before and restored after, leaving the user where they were.
    modelo_->LerTudo();
    for (int linha = 0; linha < Modelo()->rowCount(); ++linha)
        modelo_->Marcar(linha, novaMarca(modelo_->Marcada(linha)));
    IrParaLinha(atual);
}

// Single mode adds the current row's field, turning the 1-based position into an index. In
// multi-select mode SEL holds index 0, so position 1 is already index 1. A lone row counts as
// chosen even when unmarked; with more rows the marked ones are added in the model's order.
void TF_PesquisaGlobal5Report::Escolher(QStringList& lista)
{
    const int campo = parametrosPesquisa.ResultField.toInt();
    if (modelo_->ColunaSelecao < 0) {
        lista << ValorAtual(campo - 1).toString();
        return;
    }
    // The position counts SEL, so the caller's 1-based position is the field's 0-based one.
    if (UmaLinha()) {
        lista << Modelo()->Valor(0, campo).toString();
        return;
    }
    modelo_->LerTudo();
    for (int linha = 0; linha < Modelo()->rowCount(); ++linha)
        if (modelo_->Marcada(linha))
            lista << Modelo()->Valor(linha, campo).toString();
}
