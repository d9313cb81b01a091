/*
 * Puts a label job's progress on the caller's widgets and reopens the caller's queries. A hook
 * tests its pointer in the job record first and then hands the work to NaThreadDaAplicacao; the
 * lambdas capture locals by reference, which holds only because the job waits for them. Database
 * errors raised while reopening are caught inside the lambda, so a stale list does not end the
 * job.
 */
#include "GanchosEtiqueta.h"

#include "NaThreadDaAplicacao.h"
#include "TEtiqueta.h"
#include "TQuery.h"

#include <QProgressBar>
#include <QStatusBar>
#include <QWidget>

namespace GanchosEtiqueta {

namespace {

// A refresh whose failure the operator need not see: the list is simply not current.
void reabrirSemAviso(TQuery* consulta)
{
    try {
        consulta->Close();
        consulta->Open();
    } catch (const std::exception& erro) {
        qWarning("etiqueta: lista não reaberta: %s", erro.what());
    }
}

void reabrirPallet(TQuery* consulta, const std::function<void(const QString&)>& avisar)
{
    try {
        consulta->Close();
    } catch (const std::exception&) {
        // Reopening below tells whether the list is usable.
    }
    try {
        consulta->Open();
    } catch (const std::exception&) {
        avisar(QStringLiteral("Problemas com a impressão da Etiqueta Pallet!"));
    }
}

// Back on the product the operator was looking at, when it is still listed.
void reabrirSaldo(TQuery* consulta)
{
    try {
        QString produto;
        // Read before Close, which takes the current row away. A closed or empty query leaves the
        // code empty, and then no row is searched for.
        if (consulta->Active() && !consulta->IsEmpty())
            produto = consulta->FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString();
        consulta->Close();
        consulta->Open();
        if (consulta->IsEmpty()) {
            // A balance list without rows is left closed, so the next refresh finds it inactive
            // and looks for no product.
            consulta->Close();
            return;
        }
        if (produto.isEmpty())
            return;
        for (consulta->First(); !consulta->Eof(); consulta->Next()) {
            if (consulta->FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString() == produto)
                return;
        }
        // The product is no longer listed and the search ran past the last row, so the cursor goes
        // back to the first.
        consulta->First();
    } catch (const std::exception& erro) {
        qWarning("etiqueta: saldo de produção não reaberto: %s", erro.what());
    }
}

void texto(QStatusBar* barra, const QString& mensagem)
{
    if (barra)
        NaThreadDaAplicacao([&] { barra->showMessage(mensagem); });
}

} // namespace

void StatusInicial(const TEtiqueta& etiqueta)
{
    if (!etiqueta.BarraStatus)
        return;
    QStatusBar* barra = etiqueta.BarraStatus;
    NaThreadDaAplicacao([&] {
        // Direct children only: a widget nested in a panel disappears with it. removeWidget hides
        // the panel but does not delete it.
        for (QWidget* painel : barra->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            barra->removeWidget(painel);
    });
    texto(barra, QStringLiteral("Etiquetas : 1 de %1").arg(etiqueta.qtdEtiquetas));
}

void IniciarBarra(const TEtiqueta& etiqueta)
{
    if (QProgressBar* barra = etiqueta.BarraProgressao) {
        NaThreadDaAplicacao([&] {
            barra->setMaximum(etiqueta.qtdEtiquetas);
            barra->setValue(0);
        });
    }
}

void AvancarBarra(const TEtiqueta& etiqueta)
{
    // After IniciarBarra with 3 labels the third call reaches 3; a value past the maximum is
    // ignored by the bar.
    if (QProgressBar* barra = etiqueta.BarraProgressao)
        NaThreadDaAplicacao([&] { barra->setValue(barra->value() + 1); });
}

void StatusImpresso(const TEtiqueta& etiqueta)
{
    texto(etiqueta.BarraStatus,
          QStringLiteral("Etiquetas Impressas: %1 de %2").arg(etiqueta.iteracaoEtiquetas).arg(etiqueta.qtdEtiquetas));
}

void AtualizarConsultas(const TEtiqueta& etiqueta, const std::function<void(const QString&)>& avisar)
{
    // Each query gets its own call on the application's thread, and a failure in one does not keep
    // the next from being reopened.
    for (TQuery* consulta : {etiqueta.Q_Rastreabilidade, etiqueta.Q_Resumo}) {
        if (consulta)
            NaThreadDaAplicacao([&] { reabrirSemAviso(consulta); });
    }
    if (TQuery* pallet = etiqueta.Q_BuscaPallet)
        NaThreadDaAplicacao([&] { reabrirPallet(pallet, avisar); });
    if (TQuery* saldo = etiqueta.Q_SaldoProducao)
        NaThreadDaAplicacao([&] { reabrirSaldo(saldo); });
}

void Confirmacao(const TEtiqueta& etiqueta, bool visivel)
{
    if (QWidget* painel = etiqueta.pnlConfirmaPesagem) {
        NaThreadDaAplicacao([&] {
            painel->setVisible(visivel);
            // Paints at once, without waiting for the event loop to get to it.
            if (visivel)
                painel->repaint();
        });
    }
}

} // namespace GanchosEtiqueta
