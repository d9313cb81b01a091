/*
 * Adds to the column search a button that waits for a value, the confirmation of a lone row and
 * the choice of the first focus.
 */
#include "TF_PesquisaLocalizar.h"

#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

TF_PesquisaLocalizar::TF_PesquisaLocalizar(TModeloConsulta* modelo, QWidget* parent)
    : TF_PesquisaPorColuna(QStringLiteral("&Localizar"), kOperadoresPesquisa5, modelo, parent)
{
    B_Localiza = BotaoPesquisa();
    B_Localiza->setObjectName(QStringLiteral("B_Localiza"));
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    // The signal below comes only when the text changes, so the state for the initial empty field
    // is set by hand.
    B_Localiza->setEnabled(false);
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& texto) { B_Localiza->setEnabled(!texto.isEmpty()); });
    DefinirEnterNoValor(Word_Search);
}

void TF_PesquisaLocalizar::AposPesquisa()
{
    if (UmaLinha())
        B_OKClick();
}

void TF_PesquisaLocalizar::showEvent(QShowEvent* event)
{
    TF_PesquisaPorColuna::showEvent(event);
    if (pesquisando_) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        Grade()->setFocus();
    }
}
