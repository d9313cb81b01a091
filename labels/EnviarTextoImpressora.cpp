/*
 * Routes label text by its port value: GENERIC goes to the raw spooler, everything else to
 * ImprimirNaPorta.
 */
#include "EnviarTextoImpressora.h"

#include "ImpressaoCanal.h"
#include "Spooler.h"

void EnviarTextoImpressora(const QString& texto, const QString& porta)
{
    if (texto.trimmed().isEmpty())
        return;
    if (porta.toUpper() == u"GENERIC") {
        ImprimirRawSpooler(QStringLiteral("Generic"), texto);
        return;
    }
    ImprimirNaPorta(texto, porta, CodificacaoCanal::Utf8);
}
