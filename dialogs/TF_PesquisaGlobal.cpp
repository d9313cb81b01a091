/*
 * Runs a statement the caller has prepared and returns one field of the chosen row. The caller
 * sets Query1, ResultField and WordSearch before Open, since the show event inside exec already
 * opens the query through FormShow. Later searches only bind a new pattern and reopen the model,
 * while a title click replaces the statement's text itself. The chosen row is copied to Results
 * before the model is closed.
 */
#include "TF_PesquisaGlobal.h"

#include "ConsultaMarcada.h"
#include "CursorEspera.h"
#include "OrdenacaoPorTitulo.h"
#include "TModeloConsulta.h"
#include "TQuery.h"
#include "TratadorExcecoes.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : TF_PesquisaBase(QStringLiteral("&Pesquisar"), new TModeloConsulta, parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    DBGrid1 = Grade();
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    B_Pesquisa = BotaoPesquisa();
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));

    Word_Search = new QLineEdit(Panel_Pesquisa);
    GroupBox_Modo = new QGroupBox(QStringLiteral("Modo de Pesquisa:"), Panel_Pesquisa);
    RadioButton1 = new QRadioButton(QStringLiteral("Conteúdo"), GroupBox_Modo);
    RadioButton1->setToolTip(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciado por"), GroupBox_Modo);
    RadioButton2->setToolTip(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = new QRadioButton(QStringLiteral("Finalizado por"), GroupBox_Modo);
    RadioButton3->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    RadioButton1->setChecked(true);
    auto* modos = new QHBoxLayout(GroupBox_Modo);
    modos->addWidget(RadioButton1);
    modos->addWidget(RadioButton2);
    modos->addWidget(RadioButton3);
    auto* painel = new QHBoxLayout(Panel_Pesquisa);
    painel->addWidget(Word_Search, 1);
    painel->addWidget(GroupBox_Modo);

    // F3 and Esc belong to the grid here.
    removeAction(Pesquisar1);
    // A widget shortcut fires only while a widget holding the action has the focus, so the action
    // moves from the window to the grid.
    Pesquisar1->setShortcutContext(Qt::WidgetShortcut);
    DBGrid1->addAction(Pesquisar1);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            Protegido(DBGrid1, [this](int coluna) { OrdenaGridPorColuna(DBGrid1, coluna); }));
}

TVariant TF_PesquisaGlobal::Open()
{
    TVariant resultado = TVariant::null();
    if (exec() == QDialog::Accepted) {
        // ResultField counts from 1 and ValorAtual from 0: ResultField 1 reads field 0. This and
        // the copy below must come before Fechar. A cancelled lookup leaves Results from the
        // previous one.
        resultado = ValorAtual(ResultField - 1);
        std::vector<TVariant> linha;
        for (int campo = 0; campo < Modelo()->columnCount(); ++campo)
            linha.push_back(ValorAtual(campo));
        Results = std::move(linha);
    }
    Modelo()->Fechar();
    return resultado;
}

TVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // With three fields, index 3 reads Results[2], while 0 and 4 give null.
    if (index < 1 || index > int(Results.size()))
        return TVariant::null();
    return Results[std::size_t(index - 1)];
}

void TF_PesquisaGlobal::OrdenaGridPorColuna(QTableView* grade, int coluna)
{
    if (grade != DBGrid1 || !Consulta().Active())
        return;
    TCursorEspera espera;
    const QStringList campos = Modelo()->Campos();
    if (coluna < 0 || coluna >= campos.size())
        return;
    // Values and text are copied before the statement changes: the values are set again by name on
    // the new text, and both serve to go back if it fails to open.
    std::vector<TParam> parametros = Consulta().Params();
    const QStringList anterior = Consulta().SQL();
    QString texto;
    // The line breaks keep the last word of one line from joining the first of the next.
    for (const QString& linha : anterior)
        texto += linha + u'\n';
    const auto restaurarParametros = [&] {
        for (const TParam& p : parametros)
            Consulta().ParamByName(p.Name()).setValue(p.Value());
    };
    Consulta().SQL() = QStringList{OrdenacaoPorTitulo(texto, ConsultaMarcada::ColunaCitada(campos[coluna], campos))};
    restaurarParametros();
    try {
        Modelo()->Reabrir();
    } catch (const std::exception&) {
        QMessageBox::critical(this, QStringLiteral("Erro"), QStringLiteral("Erro no filtro!"));
        Consulta().SQL() = anterior;
        restaurarParametros();
        // A failure of the old statement is not caught here and propagates.
        Modelo()->Reabrir();
    }
}

void TF_PesquisaGlobal::Pesquisar()
{
    TCursorEspera espera;
    VincularWordSearch();
    Modelo()->Reabrir();
}

void TF_PesquisaGlobal::VincularWordSearch()
{
    // Raised as the database's UPPER raises, accented letters included.
    const QString texto = Word_Search->text().toUpper().trimmed();
    // Typing " silva " gives %SILVA%, SILVA% or %SILVA by mode; an empty field gives %% or %,
    // which under LIKE match any non-null text.
    QString padrao = u'%' + texto + u'%';
    if (RadioButton2->isChecked())
        padrao = texto + u'%';
    else if (RadioButton3->isChecked())
        padrao = u'%' + texto;
    Consulta().ParamByName(QStringLiteral("WordSearch")).setAsString(padrao);
}

void TF_PesquisaGlobal::FormShow()
{
    OferecerPesquisa(WordSearch);
    Word_Search->clear();
    // The parameter is bound only when a search is offered, so other statements need not contain
    // WordSearch. The field was cleared just before, so the first opening uses the empty pattern;
    // the chosen mode carries over from the last lookup.
    if (WordSearch) {
        Word_Search->setFocus();
        VincularWordSearch();
    } else {
        DBGrid1->setFocus();
    }
    Modelo()->Reabrir();
}

bool TF_PesquisaGlobal::EscCancela(QWidget* foco) const
{
    // With the focus in the search field, Esc therefore neither cancels nor clears anything.
    return foco == DBGrid1;
}

void TF_PesquisaGlobal::showEvent(QShowEvent* event)
{
    TF_PesquisaBase::showEvent(event);
    ExecutarProtegido(this, [this] { FormShow(); });
}
