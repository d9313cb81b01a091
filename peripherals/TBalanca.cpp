#include "TBalanca.h"

#include "FormatSettings.h"
#include "TextoPeriferico.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {

constexpr qsizetype tamanhoFrameSemAjuste = 25;
constexpr qsizetype limiteBufferFluxo = 200;

QString semQuebras(const QString& s)
{
    QString c = s;
    c.remove(u'\r');
    c.remove(u'\n');
    return c;
}

// Up to `tamanho` characters from the 1-based `posicao`; positions before the text start at its
// first character, and a field past the end is empty.
QString copiar(const QString& c, qsizetype posicao, qsizetype tamanho)
{
    const qsizetype inicio = std::max<qsizetype>(posicao, 1) - 1;
    if (tamanho <= 0 || inicio >= c.size())
        return {};
    return c.mid(inicio, std::min(tamanho, c.size() - inicio));
}

void removerPrimeiro(QString& texto, QChar ch)
{
    const qsizetype i = texto.indexOf(ch);
    if (i >= 0)
        texto.remove(i, 1);
}

// A weight or indicator field drops one comma and one dot, then may hold only digits, spaces
// and one more dot; the conversion afterwards rejects inner spaces and a dot that is not the
// decimal separator.
QString normalizarCampo(const QString& campo)
{
    QString w = campo;
    removerPrimeiro(w, u',');
    removerPrimeiro(w, u'.');
    return w;
}

bool campoSoDeDigitos(const QString& w)
{
    QString t = w;
    removerPrimeiro(t, u'.');
    t.remove(u' ');
    return SomenteDigitos(w) == t;
}

// Protocol 2 frames hold one weight in brackets: «[U 12.5]». Anything with a second bracket, a
// second dot, or a "U" other than a leading one is noise.
bool aceitaTriagemProtocolo2(const QString& s)
{
    QString t = s;
    removerPrimeiro(t, u'[');
    removerPrimeiro(t, u']');
    if (t.contains(u'[') || t.contains(u']'))
        return false;
    removerPrimeiro(t, u'.');
    if (t.contains(u'.'))
        return false;
    return t.indexOf(u'U', 1) < 0;
}

// A scale repeating one weight for years must not overflow the counters.
void contar(std::int32_t& contador)
{
    if (contador < std::numeric_limits<std::int32_t>::max())
        ++contador;
}

} // namespace

void TBalanca::processarString(const QString& s) noexcept
{
    FStringProcessada = false;
    FPesoLido = false;
    try {
        if (FTamanhoBuffer > 0 && s.size() != FTamanhoBuffer) {
            repetirResultadoAnterior();
            return;
        }
        const QChar separadorDecimal = formatSettings().decimalSeparator();

        if (FFormaEnvioPeso == 1) {
            const long double sequencia = lerSequenciaPesagem(s, separadorDecimal);
            if (sequencia != vSeqPesagemAnterior) {
                // A new indicator starts a new weighing: report 0 once instead of the last box's
                // weight, and make that 0 what an unreadable string repeats, so the last box's
                // weight never reappears as the new box's.
                FPeso = 0;
                FPesoEstavel = true;
                FPesoAnterior = FPeso;
                FPesoEstavelAnterior = FPesoEstavel;
                QuantidadeVezesPesoVerificado = 0;
                FStringProcessada = true;
                FPesoLido = true;
                vSeqPesagemAnterior = sequencia;
                return;
            }
        }

        if (FProtocoloCapturaPeso == 2) {
            if (!aceitaTriagemProtocolo2(s)) {
                repetirResultadoAnterior();
                return;
            }
            const auto lido = lerPesoProtocolo2(s, separadorDecimal);
            FPeso = lido.value_or(FPesoAnterior);
            confirmarProtocolo2();
            // A confirmed weight counts only when this string carried it too.
            FPesoLido = lido.has_value() && FStringProcessada;
            return;
        }

        const auto lido = lerPeso(s, separadorDecimal);
        FPeso = lido.value_or(FPesoAnterior);
        if (FPeso == FPesoAnterior)
            contar(QuantidadeVezesPesoVerificado);
        else
            QuantidadeVezesPesoVerificado = 0;
        julgarEstabilidade(s);
        FPesoAnterior = FPeso;
        FPesoEstavelAnterior = FPesoEstavel;
        FStringProcessada = true;
        FPesoLido = lido.has_value();
    } catch (const std::exception&) {
        repetirResultadoAnterior();
        FStringProcessada = false;
        FPesoLido = false;
    }
}

void TBalanca::julgarEstabilidade(const QString& s)
{
    if (FFormaEnvioPeso == 1) {
        FPesoEstavel = true;
    } else if (FUtilizaEstabilizacaoBalanca == 1) {
        const QString caracter = lerCaracterEstabilizacao(s);
        FPesoEstavel = !caracter.isEmpty() && caracter == FCaracterPesoEstavel;
    } else {
        FPesoEstavel = FUtilizaEstabilizacaoBalanca == 0
            && QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso;
    }
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        FPesoEstavel = false;
    if (FUtilizaProtocoloPrt1)
        FPesoEstavel = true;
}

// Protocol 2 scales send stray values between weights; a weight is reported only once it has
// arrived three times in a row, until then the previous report stands.
void TBalanca::confirmarProtocolo2()
{
    if (FPeso == FPesoAnteriorChecagem)
        contar(QuantidadeChecagemPeso);
    else
        QuantidadeChecagemPeso = 0;
    FPesoAnteriorChecagem = FPeso;
    if (QuantidadeChecagemPeso >= 2) {
        FStringProcessada = true;
    } else {
        FPeso = FPesoAnterior;
        FStringProcessada = false;
    }
    // As in the other modes, the report is what a rejected string repeats next: noise right after
    // a newly confirmed weight must not bring back the weight before it.
    FPesoAnterior = FPeso;
    FPesoEstavelAnterior = FPesoEstavel;
}

void TBalanca::repetirResultadoAnterior()
{
    FPeso = FPesoAnterior;
    FPesoEstavel = FPesoEstavelAnterior;
}

QString TBalanca::lerCaracterEstabilizacao(const QString& s) const
{
    return copiar(semQuebras(s), FPosicaoCaracterEstabilizacao, 1);
}

long double TBalanca::divisorCasasDecimais() const
{
    return std::pow(10.0L, static_cast<long double>(FCasasDecimaisPeso));
}

std::optional<long double> TBalanca::lerPeso(const QString& s, QChar separadorDecimal) const
{
    const QString w = normalizarCampo(copiar(semQuebras(s), FPosicaoInicioPeso, FTamanhoPeso));
    if (!campoSoDeDigitos(w))
        return std::nullopt;
    const auto valor = ConverterNumero(w, separadorDecimal);
    const long double divisor = divisorCasasDecimais();
    // Extreme negative decimal counts underflow the divisor to 0 or overflow the weight.
    if (!valor || divisor == 0)
        return std::nullopt;
    const long double peso = *valor / divisor;
    if (!std::isfinite(peso))
        return std::nullopt;
    return peso;
}

long double TBalanca::lerSequenciaPesagem(const QString& s, QChar separadorDecimal)
{
    const QString c = semQuebras(s);
    const qsizetype posicao = std::max<qsizetype>(FPosicaoInicioIndicadorPesagem, 1);
    const qsizetype espaco = c.indexOf(u' ', posicao - 1);
    qsizetype tamanho = espaco < 0 ? 0 : espaco - (posicao - 1) + 1;
    // An indicator whose weight field would start beyond any settable position is unreadable.
    if (posicao + tamanho > std::numeric_limits<std::int16_t>::max())
        tamanho = 0;
    FTamanhoIndicadorPesagem = static_cast<std::int16_t>(tamanho);
    FPosicaoInicioPeso = static_cast<std::int16_t>(posicao + tamanho);

    const QString w = normalizarCampo(copiar(c, posicao, tamanho));
    if (!campoSoDeDigitos(w))
        return vSeqPesagemAnterior;
    return ConverterNumero(w, separadorDecimal).value_or(vSeqPesagemAnterior);
}

std::optional<long double> TBalanca::lerPesoProtocolo2(const QString& s, QChar separadorDecimal)
{
    QString t = semQuebras(s);
    removerPrimeiro(t, u'[');
    removerPrimeiro(t, u']');
    t.replace(u'.', separadorDecimal);
    // A leading "U" marks an unstable weight.
    FPesoEstavel = !t.isEmpty() && (t.front() == u'-' || (t.front() >= u'0' && t.front() <= u'9'));
    if (t.startsWith(u'U'))
        t.remove(0, 1);

    const auto w = ConverterNumero(t, separadorDecimal);
    if (!w)
        return std::nullopt;
    if (*w == FPesoAnterior)
        contar(QuantidadeVezesPesoVerificado);
    else
        QuantidadeVezesPesoVerificado = 0;
    if (FUtilizaEstabilizacaoBalanca == 0 && QuantidadeVezesPesoVerificado < FQuantidadeVerificacoesPeso)
        FPesoEstavel = false;
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        FPesoEstavel = false;
    return *w;
}

void TBalanca::geraStringLeitura(const QString& recebido, QString& frame) noexcept
{
    try {
        const qsizetype n = FTamanhoBuffer > 0 ? FTamanhoBuffer : tamanhoFrameSemAjuste;
        FStringSerial += recebido;
        if (FStringSerial.size() < n)
            return;

        const auto inicio = std::find_if(FStringSerial.cbegin(), FStringSerial.cend(), [this](QChar ch) {
            return static_cast<std::int32_t>(ch.unicode()) == FCaracterInicioString;
        });
        if (inicio == FStringSerial.cend()) {
            frame.clear();
        } else {
            const qsizetype a = inicio - FStringSerial.cbegin();
            const QString f = FStringSerial.mid(a + 1, n);
            if (f.size() < n) {
                // Keep the partial frame from its start character until the rest arrives.
                FStringSerial.remove(0, a);
                frame.clear();
            } else {
                frame = f;
                FStringSerial.remove(0, a + 1 + n);
            }
        }

        // The cap bounds the noise kept between frames, but never below one whole frame.
        const qsizetype limite = std::max(limiteBufferFluxo, n + 1);
        if (FStringSerial.size() > limite)
            FStringSerial.remove(0, FStringSerial.size() - limite);
    } catch (const std::exception&) {
        FStringSerial.clear();
        frame.clear();
    }
}
