/*
 * Adapts the column search to a statement handed over as text. Open wraps it with
 * ConsultaMarcada::Envolver and passes the other arguments on unchanged to AbrirEnvolvida, whose
 * value it returns.
 */
#include "TF_PesquisaGlobal2.h"

#include "ConsultaMarcada.h"
#include "TModeloConsulta.h"

#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : TF_PesquisaPorColuna(QStringLiteral("&Pesquisar"), kOperadoresPesquisa2, new TModeloConsulta, parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    DBGrid1 = Grade();
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    B_Pesquisa = BotaoPesquisa();
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    OrdenarPeloTitulo();
}

TVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    return AbrirEnvolvida(ConsultaMarcada::Envolver(SQL), ResultField, DefaultField, DefaultOperator, Style);
}

void TF_PesquisaGlobal2::showEvent(QShowEvent* event)
{
    TF_PesquisaPorColuna::showEvent(event);
    // Visibility is asked relative to the window, so a field inside a hidden panel is skipped and
    // the focus stays where it was.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
}
