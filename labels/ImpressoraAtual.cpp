#include "ImpressoraAtual.h"

#include "DestinosCups.h"

#include <mutex>

namespace {

// Printing happens on worker threads too; they all share one choice.
std::mutex mutexImpressora;
QString impressoraEscolhida;

} // namespace

QStringList ImpressorasInstaladas()
{
    QStringList nomes;
    for (const DestinoCups& d : DestinosCupsInstalados())
        nomes.append(d.nome);
    return nomes;
}

QString NomeImpressoraAtual()
{
    {
        std::lock_guard lock(mutexImpressora);
        if (!impressoraEscolhida.isEmpty())
            return impressoraEscolhida;
    }
    const QList<DestinoCups> destinos = DestinosCupsInstalados();
    for (const DestinoCups& d : destinos) {
        if (d.padrao)
            return d.nome;
    }
    return destinos.isEmpty() ? QString() : destinos.first().nome;
}

void DefinirImpressoraAtual(const QString& nome)
{
    std::lock_guard lock(mutexImpressora);
    impressoraEscolhida = nome;
}
