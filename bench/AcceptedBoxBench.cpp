// Cost of an accepted box on the embedded database: the station window and its reading thread on
// the demo plant, fed by the serial reader and scale simulators, record and label a run of good
// boxes (the label printer is a file): Picanha boxes, then Acém boxes that each join an export
// separation lot (sampling left off so every box is recorded). For each box the statements the reading thread and the
// label job send are counted apart (the grid's refresh on the window's thread is not), and its
// processing is timed from the first statement after the weighing to the label job's last, the
// layout's usage date, so the deliberate waits of the weighing and of the weighing-confirmed
// panel after the label are left out. What the window adds after each box on its own thread is
// timed apart: the shift counters' refresh and a look at the device strip. Prints figures;
// asserts nothing.
#include "DemoPlantDevices.h"
#include "EstacaoBench.h"
#include "TF_ProducaoAutomatizada.h"
#include "TFaixaDispositivos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMutex>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

using bench::aguardar;
using bench::contar;
using Clock = std::chrono::steady_clock;

// Each box holds the line for the confirmation panel's 800 ms, so the run stays short.
constexpr int kCaixas = 30;
// The pre-labels of each product of the run, and the code of the product.
struct Serie {
    const char* nome;
    int primeiraPreEtiqueta;
    int sequencialProduto;
    const char* codigoProduto;
};
const Serie kPicanha{"accepted boxes", 500000, 1, "000100001"};
const Serie kAcem{"accepted boxes joining a separation lot", 600000, 6, "000100006"};

// What the reading thread sends, as the connection's statement log sees it.
struct Registro {
    QMutex trava;
    QThread* principal = nullptr;
    struct Comando {
        Clock::time_point quando;
        QString sql;
        bool daLeitura; // sent by the reading thread, not by the label job
    };
    std::vector<Comando> comandos;

    void anotar(const TStatementLogEntry& entrada)
    {
        QThread* atual = QThread::currentThread();
        if (atual == principal)
            return;
        const QMutexLocker bloqueio(&trava);
        comandos.push_back({Clock::now(), entrada.sql, atual->inherits("TThreadLeitura")});
    }
};

// Enough fresh pre-labels of Picanha and Acém on the serial line, order items that never fill up,
// and Acém's export lots large enough for the run, without samples.
void prepararPlanta(oracle::Session& sessao)
{
    sessao.transaction([&] {
        for (const Serie& serie : {kPicanha, kAcem})
            for (int i = 0; i < kCaixas; ++i)
                sessao.execute("INSERT INTO ORBIS_PCP.PRE_ETIQUETA (ID_PRE_ETIQUETA, CODIGO_BARRAS, ID_LINHA_PRODUCAO, "
                               "SEQUENCIAL_PRODUTO, AMOSTRA) VALUES (:id, :produto || LPAD(:id, 10, '0') || 'R10050', 1, :seq, 'N')",
                               {{"id", oracle::Value::real(serie.primeiraPreEtiqueta + i)},
                                {"produto", oracle::Value::text(serie.codigoProduto)},
                                {"seq", oracle::Value::real(serie.sequencialProduto)}});
        sessao.execute("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 1000000 WHERE ID_ITEM_TABELA_PCP IN (11, 16)");
        sessao.execute("UPDATE ORBIS_PEC.DESTINO_ABATE SET QTDE_MAXIMA_KG_LOTE = 1000000, UTILIZA_COLETA_LOTE = 0 "
                       "WHERE ID_DESTINO_ABATE = 1");
        // The weighing is the deliberate wait of a box: kept short, and left out of the timing.
        sessao.execute("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET TIMEOUT_PESAGEM = 30");
    });
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir pasta;
    bench::prepararAmbiente(pasta);
    QApplication aplicacao(argc, argv);

    bench::PlantaDemo planta(pasta);
    prepararPlanta(*planta.sessao);

    devices::DemoPlantDevices dispositivos(std::chrono::milliseconds(5));
    qputenv("PA_SERIAL_PORTS", QByteArray::fromStdString(dispositivos.portMapping()));
    dispositivos.placeBox(12.5);
    dispositivos.start();

    Registro registro;
    registro.principal = QThread::currentThread();
    planta.banco.setStatementLog([&](const TStatementLogEntry& e) { registro.anotar(e); });

    auto* janela = new TF_ProducaoAutomatizada;
    janela->show();
    janela->DBLookupComboBox1->setCurrentIndex(janela->DBLookupComboBox1->findText(QStringLiteral("Desossa 01 - Balança Serial")));
    janela->cbMonitorar->click();
    janela->btnInicio->click();
    auto ciclos = [&] { return janela->LinhasMonitor().filter(QStringLiteral("Inicia ZeraVariaveisThread")).size(); };
    auto gravadas = [] {
        return contar(QStringLiteral("SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA WHERE MENSAGEM_ERRO = 'Gerado Lote Entrada'"));
    };
    if (!aguardar([&] { return ciclos() == 1; })) {
        std::fprintf(stderr, "the station did not start\n");
        return 1;
    }

    // Measures a run of boxes of one product; false when a box was not recorded.
    const auto medir = [&](const Serie& serie) {
        std::vector<double> tempos, contadores, faixa;
        std::vector<std::size_t> comandos, comandosEtiqueta;
        const int antes = gravadas();
        const int ciclosAntes = static_cast<int>(ciclos());
        for (int i = 0; i < kCaixas; ++i) {
            const std::size_t inicio = [&] { const QMutexLocker b(&registro.trava); return registro.comandos.size(); }();
            dispositivos.read(QStringLiteral("%1%2R10050")
                                  .arg(QString::fromLatin1(serie.codigoProduto))
                                  .arg(serie.primeiraPreEtiqueta + i, 10, 10, QLatin1Char('0'))
                                  .toStdString());
            if (!aguardar([&] { return gravadas() == antes + i + 1 && ciclos() == ciclosAntes + i + 1; })) {
                std::fprintf(stderr, "%s: box %d was not recorded\n", serie.nome, i + 1);
                return false;
            }
            const QMutexLocker b(&registro.trava);
            const auto primeiro = registro.comandos.begin() + static_cast<std::ptrdiff_t>(inicio);
            // After the weighing the cycle first asks whether the pre-label was used already.
            const auto aposPesagem = std::find_if(primeiro, registro.comandos.end(), [](const Registro::Comando& c) {
                return c.sql.contains(QStringLiteral("ID_LOTE_ENTRADA IS NOT NULL"));
            });
            const auto etiquetaImpressa = std::find_if(aposPesagem, registro.comandos.end(), [](const Registro::Comando& c) {
                return c.sql.contains(QStringLiteral("setar_data_utilizacao"));
            });
            if (aposPesagem == registro.comandos.end() || etiquetaImpressa == registro.comandos.end()) {
                std::fprintf(stderr, "%s: box %d: its statements were not seen\n", serie.nome, i + 1);
                return false;
            }
            const auto daLeitura = static_cast<std::size_t>(
                std::count_if(primeiro, registro.comandos.end(), [](const Registro::Comando& c) { return c.daLeitura; }));
            comandos.push_back(daLeitura);
            comandosEtiqueta.push_back(registro.comandos.size() - inicio - daLeitura);
            tempos.push_back(std::chrono::duration<double, std::milli>(etiquetaImpressa->quando - aposPesagem->quando).count());
            const auto antesContadores = Clock::now();
            janela->AtualizarContadoresTurno();
            const auto antesFaixa = Clock::now();
            janela->pnDispositivos->Atualizar();
            const auto depois = Clock::now();
            contadores.push_back(std::chrono::duration<double, std::milli>(antesFaixa - antesContadores).count());
            faixa.push_back(std::chrono::duration<double, std::milli>(depois - antesFaixa).count());
        }
        const auto mediaDe = [](const std::vector<double>& v) {
            return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
        };
        std::sort(tempos.begin(), tempos.end());
        const double media = mediaDe(tempos);
        std::printf("%s: %d\n", serie.nome, kCaixas);
        std::printf("  statements per box: reading thread min %zu, max %zu; label job min %zu, max %zu\n",
                    *std::min_element(comandos.begin(), comandos.end()), *std::max_element(comandos.begin(), comandos.end()),
                    *std::min_element(comandosEtiqueta.begin(), comandosEtiqueta.end()),
                    *std::max_element(comandosEtiqueta.begin(), comandosEtiqueta.end()));
        std::printf("  processing per box up to its printed label, weighing and confirmation panel excluded: mean %.2f ms, "
                    "median %.2f ms, 95th percentile %.2f ms\n",
                    media,
                    tempos[tempos.size() / 2], tempos[tempos.size() * 95 / 100]);
        std::printf("  on the window's thread per box: shift counters refresh mean %.3f ms (max %.3f), device strip "
                    "look mean %.3f ms (max %.3f)\n",
                    mediaDe(contadores), *std::max_element(contadores.begin(), contadores.end()), mediaDe(faixa),
                    *std::max_element(faixa.begin(), faixa.end()));
        return true;
    };
    const bool medido = medir(kPicanha) && medir(kAcem);
    janela->btnInicio->click();
    delete janela;
    return medido ? 0 : 1;
}
