#include "ImprimirArquivoPorta.h"

#include "EImpressora.h"
#include "ImpressaoCanal.h"
#include "Spooler.h"
#include "TextoCodePage.h"

#include <QFile>
#include <QRegularExpression>

namespace {

QString entreAspas(const QString& arquivo)
{
    return u'"' + arquivo + u'"';
}

} // namespace

bool ImprimirArquivoPorta(const QString& arquivo, const QString& porta, const AvisoImpressao& avisar)
{
    if (!QFile::exists(arquivo))
        return true;

    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly)) {
        avisar(QStringLiteral("Problemas ao acessar o arquivo de impressão ") + entreAspas(arquivo) + u'!');
        return true;
    }
    const QByteArray bytes = file.readAll();
    // A label cut short by a read error would still print, wrongly; send nothing instead.
    if (file.error() != QFileDevice::NoError || bytes.size() != file.size()) {
        avisar(QStringLiteral("Problemas ao ler o arquivo de impressão ") + entreAspas(arquivo) + u'!');
        return true;
    }
    static const QRegularExpression kQuebras(QStringLiteral("\r\n|\r|\n"));
    const QString texto = DeCodePage(bytes).remove(kQuebras);
    if (texto.isEmpty())
        return false;

    if (porta.toUpper() == u"GENERIC") {
        ImprimirRawSpooler(porta, texto);
        return false;
    }
    try {
        ImprimirNaPorta(texto, porta, CodificacaoCanal::Ansi);
    } catch (const EImpressora& falha) {
        avisar(falha.message());
        return true;
    }
    return false;
}
