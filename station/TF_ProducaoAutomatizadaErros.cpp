// The station window's error codes on paper: the printable table of every code, shown in the
// report preview, and a rejected box's error label, printed through the print queue from the
// line's error label layout and numbered with the box's audit row.
#include "TF_ProducaoAutomatizada.h"

#include "RelatorioTabelaErros.h"
#include "RotinasAuxiliares.h"
#include "TF_Preview.h"
#include "TGeraEtiquetaTesteira.h"

#include <QThread>

namespace {
constexpr unsigned long kIntervaloEsperaMs = 100;
constexpr double kIdiomaPadrao = 14;
} // namespace

bool TF_ProducaoAutomatizada::ImpressaoErro(qint32 qtd, double idioma, const QString& NumeroCaixa)
{
    try {
        TThreadLeitura* leitura = ThreadLeitura();
        if (!leitura)
            return false;
        TEtiqueta e;
        e.portaImpressora = PortaImpressora();
        e.idLayoutImpressao = leitura->LayoutEtiquetaErro();
        e.idLayoutImpressaoSecundaria = 0;
        e.codigoEmpresa = RetornaEmpresaAtual();
        e.idIdioma = TVariant(idioma == 0 ? kIdiomaPadrao : idioma);
        e.qtdEtiquetas = qtd;
        e.numeroCaixa = NumeroCaixa;
        e.usaSpoolImpressora = true;
        e.imprimeTesteira = true;
        e.dataBaseName = QStringLiteral("data_base");
        e.nomeTerminal = NomeEstacao();
        const std::shared_ptr<TConclusaoEtiqueta> conclusao = TGeraEtiquetaTesteira::CriarEtq(e, false);
        while (!conclusao->FprocessoTerminado)
            QThread::msleep(kIntervaloEsperaMs);
        return true;
    } catch (const std::exception&) {
        // The box's row is recorded already; a label that cannot start is not the operator's
        // concern here, and the job reports its own failures.
        return false;
    }
}

void TF_ProducaoAutomatizada::btnTabelaErrosClick()
{
    TQuery& q = *Q_ListError;
    q.Close();
    q.Open();
    std::vector<TLinhaTabelaErros> linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas.push_back({q.FieldByName(QStringLiteral("CODIGO")).AsString(), q.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                          q.FieldByName(QStringLiteral("LABEL1")).AsString(), q.FieldByName(QStringLiteral("LABEL2")).AsString()});
    q.Close();
    ppRListError_->DefinirLinhas(std::move(linhas));
    // Released when Execute returns, whatever it throws.
    TF_Preview preview(this);
    preview.Execute(*ppRListError_);
}

QString TF_ProducaoAutomatizada::PortaImpressora()
{
    TQuery& q = ParametrosProducao();
    return q.Active() && !q.IsEmpty() ? q.FieldByName(QStringLiteral("PORTA_IMPRESSORA_1")).AsString().trimmed() : QString();
}
