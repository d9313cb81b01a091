/*
 * Cuts the printer's reply into its framed strings and comma-separated fields, turns three of
 * those fields into flags, and the flags into words for the operator. The completeness test and
 * the reader share one splitter, so they agree on what counts as a received string.
 */
#include "EstadoImpressora.h"

#include <QList>
#include <QStringList>

namespace {

constexpr char kInicio = '\x02';
constexpr char kFim = '\x03';

// The fields of each framed string, in order.
QList<QList<QByteArray>> strings(const QByteArray& resposta)
{
    QList<QList<QByteArray>> lidas;
    qsizetype posicao = 0;
    for (;;) {
        const qsizetype inicio = resposta.indexOf(kInicio, posicao);
        if (inicio < 0)
            break;
        const qsizetype fim = resposta.indexOf(kFim, inicio);
        // A string whose ETX has not arrived is not counted, so a reply cut short reads as
        // incomplete.
        if (fim < 0)
            break;
        lidas << resposta.mid(inicio + 1, fim - inicio - 1).split(',');
        posicao = fim + 1;
    }
    return lidas;
}

// Anything but a bare 0 or 1 gives no value, which makes the whole reading fail instead of passing
// for a printer that is ready.
std::optional<bool> indicador(const QByteArray& campo)
{
    if (campo == "0")
        return false;
    if (campo == "1")
        return true;
    return std::nullopt;
}

} // namespace

bool RespostaEstadoCompleta(const QByteArray& resposta)
{
    return strings(resposta).size() >= 2;
}

std::optional<EstadoImpressora> LerEstadoImpressora(const QByteArray& resposta)
{
    const QList<QList<QByteArray>> lidas = strings(resposta);
    if (lidas.size() < 2 || lidas[0].size() < 3 || lidas[1].size() < 3)
        return std::nullopt;
    const std::optional<bool> semPapel = indicador(lidas[0][1]);
    const std::optional<bool> emPausa = indicador(lidas[0][2]);
    const std::optional<bool> cabecaAberta = indicador(lidas[1][2]);
    if (!semPapel || !emPausa || !cabecaAberta)
        return std::nullopt;
    return EstadoImpressora{*semPapel, *emPausa, *cabecaAberta};
}

QString ProblemaImpressora(const EstadoImpressora& estado)
{
    QStringList problemas;
    if (estado.semPapel)
        problemas << QStringLiteral("sem papel");
    if (estado.emPausa)
        problemas << QStringLiteral("em pausa");
    if (estado.cabecaAberta)
        problemas << QStringLiteral("com a cabeça aberta");
    return problemas.join(QStringLiteral(", "));
}
