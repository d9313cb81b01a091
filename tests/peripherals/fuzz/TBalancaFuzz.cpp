// libFuzzer target: arbitrary scale strings and stream reads, under arbitrary settings, must never
// crash, trip a sanitizer, produce a weight that is not finite, hand out a frame of the wrong
// length or let the stream buffer grow past its cap.
#include "FormatSettings.h"
#include "TBalanca.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Mostly the small values a scale is configured with; sometimes anything an int16 holds.
std::int16_t ajuste(FuzzedDataProvider& dados, bool extremo)
{
    return extremo ? dados.ConsumeIntegral<std::int16_t>()
                   : dados.ConsumeIntegralInRange<std::int16_t>(-2, 40);
}

void configurar(TBalanca& balanca, FuzzedDataProvider& dados)
{
    const bool extremo = dados.ConsumeBool();
    balanca.FPosicaoCaracterEstabilizacao = ajuste(dados, extremo);
    balanca.FCaracterPesoEstavel = QString::fromLatin1(dados.ConsumeBytesAsString(dados.ConsumeIntegralInRange(0, 2)));
    balanca.FPosicaoInicioPeso = ajuste(dados, extremo);
    balanca.FTamanhoPeso = ajuste(dados, extremo);
    balanca.FCasasDecimaisPeso = ajuste(dados, extremo);
    balanca.FUtilizaEstabilizacaoBalanca = dados.ConsumeIntegralInRange<std::int16_t>(0, 2);
    balanca.FQuantidadeVerificacoesPeso = ajuste(dados, extremo);
    balanca.FUtilizaProtocoloPrt1 = dados.ConsumeBool();
    balanca.FProtocoloCapturaPeso = dados.ConsumeBool() ? 2 : 0;
    balanca.FCaracterInicioString = dados.ConsumeIntegralInRange<std::int32_t>(-1, 256);
    balanca.FTamanhoBuffer = ajuste(dados, extremo);
    balanca.FFormaEnvioPeso = dados.ConsumeBool() ? 1 : 0;
    balanca.FPosicaoInicioIndicadorPesagem = ajuste(dados, extremo);
}

void verificar(bool condicao)
{
    if (!condicao)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t tamanho)
{
    FuzzedDataProvider dados(bytes, tamanho);
    formatSettings().setDecimalSeparator(dados.ConsumeBool() ? u',' : u'.');
    TBalanca balanca;
    configurar(balanca, dados);

    const qsizetype n = balanca.FTamanhoBuffer > 0 ? balanca.FTamanhoBuffer : 25;
    const qsizetype limite = std::max<qsizetype>(200, n + 1);
    QString frame;
    for (int operacao = 0; operacao < 64 && dados.remaining_bytes() > 0; ++operacao) {
        const bool fluxo = dados.ConsumeBool();
        const QString texto = QString::fromLatin1(dados.ConsumeRandomLengthString(400));
        if (fluxo) {
            const QString anterior = frame;
            balanca.geraStringLeitura(texto, frame);
            verificar(frame.isEmpty() || frame.size() == n || frame == anterior);
            verificar(balanca.FStringSerial.size() <= limite);
            if (!frame.isEmpty())
                balanca.processarString(frame);
        } else {
            balanca.processarString(texto);
        }
        verificar(std::isfinite(balanca.FPeso));
    }
    return 0;
}
