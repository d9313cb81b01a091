// Throughput of the scale string parser: strings parsed per second in each parsing mode, and
// stream bytes framed per second.
#include "FormatSettings.h"
#include "TBalanca.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Weights that change every few strings, so that the stability counters move.
std::vector<QString> strings(const QString& modelo)
{
    std::vector<QString> lista;
    for (int i = 0; i < 64; ++i)
        lista.push_back(modelo.arg(10000 + (i / 4) * 7, 6, 10, QChar(u'0')));
    return lista;
}

void processar(benchmark::State& state, TBalanca& balanca, const std::vector<QString>& lista)
{
    std::size_t i = 0;
    for (auto _ : state) {
        balanca.processarString(lista[i++ % lista.size()]);
        benchmark::DoNotOptimize(balanca.FPeso);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_processarStringCaracter(benchmark::State& state)
{
    formatSettings().setDecimalSeparator(u',');
    TBalanca balanca;
    balanca.FPosicaoCaracterEstabilizacao = 3;
    balanca.FCaracterPesoEstavel = QStringLiteral("S");
    balanca.FPosicaoInicioPeso = 5;
    balanca.FTamanhoPeso = 6;
    balanca.FCasasDecimaisPeso = 3;
    balanca.FUtilizaEstabilizacaoBalanca = 1;
    processar(state, balanca, strings(QStringLiteral("1 S %1\r\n")));
}
BENCHMARK(BM_processarStringCaracter);

void BM_processarStringRepeticao(benchmark::State& state)
{
    formatSettings().setDecimalSeparator(u',');
    TBalanca balanca;
    balanca.FPosicaoInicioPeso = 1;
    balanca.FTamanhoPeso = 6;
    balanca.FCasasDecimaisPeso = 3;
    balanca.FQuantidadeVerificacoesPeso = 3;
    processar(state, balanca, strings(QStringLiteral("%1")));
}
BENCHMARK(BM_processarStringRepeticao);

void BM_processarStringSequencia(benchmark::State& state)
{
    formatSettings().setDecimalSeparator(u',');
    TBalanca balanca;
    balanca.FTamanhoPeso = 6;
    balanca.FCasasDecimaisPeso = 3;
    balanca.FQuantidadeVerificacoesPeso = 1;
    balanca.FFormaEnvioPeso = 1;
    balanca.FPosicaoInicioIndicadorPesagem = 1;
    processar(state, balanca, strings(QStringLiteral("0042 %1")));
}
BENCHMARK(BM_processarStringSequencia);

void BM_processarStringProtocolo2(benchmark::State& state)
{
    formatSettings().setDecimalSeparator(u',');
    TBalanca balanca;
    balanca.FUtilizaEstabilizacaoBalanca = 1;
    balanca.FProtocoloCapturaPeso = 2;
    processar(state, balanca, strings(QStringLiteral("[%1.5]")));
}
BENCHMARK(BM_processarStringProtocolo2);

// A network scale sends 25-character frames after a start character, with line noise between
// them, read in chunks of state.range(0) bytes.
void BM_geraStringLeitura(benchmark::State& state)
{
    const QString stx(QChar(0x02));
    QString fluxo;
    for (int i = 0; i < 64; ++i)
        fluxo += stx + QStringLiteral("1 S 0%1 kg         \r\n").arg(10000 + i, 6, 10, QChar(u'0')) + QStringLiteral("ru");
    std::vector<QString> pedacos;
    for (qsizetype i = 0; i < fluxo.size(); i += state.range(0))
        pedacos.push_back(fluxo.mid(i, state.range(0)));

    TBalanca balanca;
    balanca.FCaracterInicioString = 2;
    QString frame;
    std::size_t i = 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const QString& pedaco = pedacos[i++ % pedacos.size()];
        balanca.geraStringLeitura(pedaco, frame);
        benchmark::DoNotOptimize(frame);
        bytes += pedaco.size();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_geraStringLeitura)->Arg(8)->Arg(28);

} // namespace

BENCHMARK_MAIN();
