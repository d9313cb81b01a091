// The station window's error labels: a rejected box's label, printed through the print queue
// from the line's error label layout, numbered with the box's audit row.
#include "TF_ProducaoAutomatizada.h"

#include "RotinasAuxiliares.h"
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
        e.portaImpressora = leitura->PortaImpressora().trimmed();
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
