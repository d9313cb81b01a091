// The Asuan conveyor line at its PLC's full speed: the station window and its reading thread on
// the demo plant's line 4, and the PLC simulated over Modbus TCP with every box queued, so that it
// offers the next box as soon as the station's ready flag says it waits. Every box gets its label
// (the printer is a file), so its cycle holds the weighing-confirmed panel's 800 ms as on the line.
// Two PLCs in turn: one that withdraws a reading as soon as the station takes it, and one that
// keeps its data-ready flag up until the station is ready again. Times run from one reading taken
// (the station's ready flag down) to the next. Prints figures; asserts nothing.
#include "ConveyorBenchAsuan.h"

#include "EstacaoBench.h"
#include "PlcSimulator.h"
#include "TF_ProducaoAutomatizada.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const QString kLinha = QStringLiteral("Desossa 04 - Asuan");
constexpr int kIdLinha = 4;
// About a second a box: each run ends in under a minute.
constexpr int kCaixas = 40;
// Picanha on line 4 (ids 401NN in the demo, here with four digits of number): five pieces and
// 12.5 kg make a good box for its order item.
constexpr int kPicanha = 100001;
constexpr int kItemPicanha = 41;
constexpr int kPecas = 5;
const QString kPeso = QStringLiteral("12500g");

struct Plc {
    const char* nome;
    devices::PlcWithdrawal retirada;
    std::int64_t primeiraCaixa;
};
const Plc kPlcs[] = {
    {"PLC that withdraws a reading when the station takes it", devices::PlcWithdrawal::WhenTaken, 4010000},
    {"PLC that keeps data-ready up until the station is ready again", devices::PlcWithdrawal::WhenReadyAgain, 4020000},
};

// The reading string of the box: its barcode (product, id, temperature, line type, pieces) and
// weight; the pre-label of each box of both runs, and an order item that never fills up.
QString leitura(std::int64_t caixa)
{
    const auto digitos = [](std::int64_t n, int tamanho) { return QString::number(n).rightJustified(tamanho, u'0'); };
    return digitos(kPicanha, 9) + digitos(caixa, 10) + QStringLiteral("R10") + digitos(kPecas, 2) + QStringLiteral("0") + kPeso;
}

void prepararLinha(oracle::Session& sessao, std::uint16_t porta)
{
    sessao.transaction([&] {
        sessao.execute("UPDATE ORBIS_PCP.PARAMETRO_BALANCA SET PLC_TAG_SERVER = :servidor",
                       {{"servidor", oracle::Value::text("127.0.0.1:" + std::to_string(porta))}});
        for (const Plc& plc : kPlcs)
            for (std::int64_t caixa = plc.primeiraCaixa; caixa < plc.primeiraCaixa + kCaixas; ++caixa)
                sessao.execute("INSERT INTO ORBIS_PCP.PRE_ETIQUETA (ID_PRE_ETIQUETA, CODIGO_BARRAS, ID_LINHA_PRODUCAO, "
                               "SEQUENCIAL_PRODUTO, AMOSTRA) VALUES (:id, :barras, :linha, 1, 'N')",
                               {{"id", oracle::Value::integer(caixa)},
                                {"barras", oracle::Value::text(leitura(caixa).chopped(kPeso.size()).toStdString())},
                                {"linha", oracle::Value::integer(kIdLinha)}});
        sessao.execute("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 1000000 WHERE ID_ITEM_TABELA_PCP = :item",
                       {{"item", oracle::Value::integer(kItemPicanha)}});
    });
}

// The audit rows written after the row id that meet the condition.
int linhasDesde(int id, const QString& condicao)
{
    return bench::contar(
        QStringLiteral("SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA WHERE ID_PRODUCAO_AUTOMATICA > %1 AND %2").arg(id).arg(condicao));
}

// Queues the run's boxes and waits for their rows, noting when the PLC saw each reading taken;
// false when the rows did not come.
bool executar(devices::PlcSimulator& plc, const Plc& tipo)
{
    plc.setWithdrawal(tipo.retirada);
    const int ultimaAntes = bench::contar(QStringLiteral("SELECT NVL(MAX(ID_PRODUCAO_AUTOMATICA), 0) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA"));
    const std::size_t tomadasAntes = plc.readingsTaken();
    const QString sucesso = QStringLiteral("MENSAGEM_ERRO = 'Gerado Lote Entrada'");
    const auto inicio = Clock::now();
    for (std::int64_t caixa = tipo.primeiraCaixa; caixa < tipo.primeiraCaixa + kCaixas; ++caixa)
        plc.queueReading(leitura(caixa).toStdString());
    std::vector<Clock::time_point> tomadas;
    const auto prazo = inicio + std::chrono::seconds(3 * kCaixas);
    while (linhasDesde(ultimaAntes, sucesso) < kCaixas && Clock::now() < prazo) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        while (tomadas.size() < plc.readingsTaken() - tomadasAntes)
            tomadas.push_back(Clock::now());
    }
    const double segundos = std::chrono::duration<double>(Clock::now() - inicio).count();
    const int gravadas = linhasDesde(ultimaAntes, sucesso);
    std::printf("%s, %s:\n  %d boxes queued, %d recorded with their labels and %d other rows in %.1f s\n",
                qPrintable(kLinha), tipo.nome, kCaixas, gravadas,
                linhasDesde(ultimaAntes, QStringLiteral("MENSAGEM_ERRO <> 'Gerado Lote Entrada'")), segundos);
    if (gravadas < kCaixas || tomadas.size() < 2) {
        std::fprintf(stderr, "%s: %d of %d boxes recorded\n", tipo.nome, gravadas, kCaixas);
        return false;
    }
    // A box's row comes before its label and panel: the pace is that of the readings taken.
    const double cadencia = std::chrono::duration<double>(tomadas.back() - tomadas.front()).count() / (tomadas.size() - 1);
    std::printf("  boxes per minute: %.1f (weighing-confirmed panel of 800 ms included)\n", 60.0 / cadencia);
    std::vector<double> intervalos;
    for (std::size_t i = 1; i < tomadas.size(); ++i)
        intervalos.push_back(std::chrono::duration<double, std::milli>(tomadas[i] - tomadas[i - 1]).count());
    std::sort(intervalos.begin(), intervalos.end());
    std::printf("  reading taken to the next: median %.1f ms, 95th percentile %.1f ms, min %.1f ms, max %.1f ms\n",
                intervalos[intervalos.size() / 2], intervalos[intervalos.size() * 95 / 100], intervalos.front(),
                intervalos.back());
    return true;
}

} // namespace

int medirLinhaAsuan(int argc, char** argv)
{
    QTemporaryDir pasta;
    bench::prepararAmbiente(pasta);
    QApplication aplicacao(argc, argv);

    bench::PlantaDemo planta(pasta);
    devices::PlcSimulator plc;
    plc.start();
    prepararLinha(*planta.sessao, plc.port());

    auto* janela = new TF_ProducaoAutomatizada;
    janela->show();
    janela->DBLookupComboBox1->setCurrentIndex(janela->DBLookupComboBox1->findText(kLinha));
    janela->btnInicio->click();
    if (janela->btnInicio->text() != QStringLiteral("Parar")
        || !bench::aguardar([&] { return plc.registerValue(plc.registers().ready) == 1; })) {
        std::fprintf(stderr, "the station did not start on %s: %s\n", qPrintable(kLinha),
                     qPrintable(janela->edtprogresso->text()));
        return 1;
    }
    bool completas = true;
    for (const Plc& tipo : kPlcs)
        completas = completas && executar(plc, tipo);
    janela->btnInicio->click();
    delete janela;
    return completas ? 0 : 1;
}
