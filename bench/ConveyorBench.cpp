// The Torfresma and Aplipack conveyor lines at their controllers' full speed: the station window
// and its reading thread on the demo plant's line 3, with a Torfresma controller over loopback
// that sends the next box as soon as the station has replied to the last one; then on line 2,
// with an Aplipack controller that sends the next box as soon as the last one's row is written. Every accepted box gets its label (the
// printer is a file), so its cycle holds the weighing-confirmed panel's 800 ms as on the line.
// A run of good Picanha boxes gives the boxes per minute; then a few boxes with one piece, refused
// by the order item, are timed apart. Times run from the reading sent to its reply at the
// controller, which takes a reply as ended after a short silence; on the Aplipack line, from the
// message sent to the box's row. Prints figures; asserts nothing.
// `conveyor_bench asuan` runs the Asuan line instead (ConveyorBenchAsuan.cpp).
#include "AplipackControllerSimulator.h"
#include "ConveyorBenchAsuan.h"
#include "EstacaoBench.h"
#include "LoopbackListener.h"
#include "TF_ProducaoAutomatizada.h"
#include "TorfresmaControllerSimulator.h"
#include "TorfresmaReading.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const QString kLinha = QStringLiteral("Desossa 03 - Torfresma");
constexpr int kIdLinha = 3;
const QString kLinhaAplipack = QStringLiteral("Desossa 02 - Aplipack");
constexpr int kIdLinhaAplipack = 2;
// Ids of six digits, as the controller's alphanumeric id holds them ('A' and the id).
constexpr std::uint64_t kPrimeiraAplipack = 209000;
// About a second a box: the run ends in under a minute.
constexpr int kAceitas = 40;
constexpr int kRecusadas = 5;
// Picanha on line 3 (ids 301NN in the demo, here with four digits of number): five pieces make a
// good box, one piece is fewer than its order item's two.
constexpr std::uint64_t kPicanha = 100001;
constexpr std::uint64_t kPrimeiraAceita = 3010000;
constexpr std::uint64_t kPrimeiraRecusada = 3019000;
constexpr unsigned kPecasAceita = 5;
constexpr unsigned kPecasRecusada = 1;
constexpr std::uint64_t kGramas = 12500;
// The station writes a reply at once, so a short silence ends it at the controller.
constexpr auto kSilencioResposta = 5ms;
const std::string kRespostaAceita = "200: Transação OK";

std::uint16_t portaLivre()
{
    const devices::LoopbackListener ouvinte = devices::listenOnLoopback(0);
    ::close(ouvinte.fd);
    return ouvinte.port;
}

// The line listens on the given port; fresh pre-labels for both runs, and an order item that never
// fills up.
void prepararLinha(oracle::Session& sessao, std::uint16_t porta)
{
    sessao.transaction([&] {
        sessao.execute("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET PORT_AUTOMATIZACAO = :porta WHERE ID_LINHA_PRODUCAO = :linha",
                       {{"porta", oracle::Value::integer(porta)}, {"linha", oracle::Value::integer(kIdLinha)}});
        const auto inserir = [&](std::uint64_t primeira, int quantas, unsigned pecas) {
            for (int i = 0; i < quantas; ++i)
                sessao.execute("INSERT INTO ORBIS_PCP.PRE_ETIQUETA (ID_PRE_ETIQUETA, CODIGO_BARRAS, ID_LINHA_PRODUCAO, "
                               "SEQUENCIAL_PRODUTO, AMOSTRA) VALUES (:id, LPAD(:produto, 9, '0') || LPAD(:id, 10, '0') || "
                               "'R10' || LPAD(:pecas, 2, '0') || '0', :linha, 1, 'N')",
                               {{"id", oracle::Value::integer(static_cast<std::int64_t>(primeira) + i)},
                                {"produto", oracle::Value::integer(kPicanha)},
                                {"pecas", oracle::Value::integer(pecas)},
                                {"linha", oracle::Value::integer(kIdLinha)}});
        };
        inserir(kPrimeiraAceita, kAceitas, kPecasAceita);
        inserir(kPrimeiraRecusada, kRecusadas, kPecasRecusada);
        sessao.execute("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 1000000 WHERE ID_ITEM_TABELA_PCP = 31");
        for (int i = 0; i < kAceitas; ++i)
            sessao.execute("INSERT INTO ORBIS_PCP.PRE_ETIQUETA (ID_PRE_ETIQUETA, ID_ALFA, CODIGO_BARRAS, ID_LINHA_PRODUCAO, "
                           "SEQUENCIAL_PRODUTO, AMOSTRA) VALUES (:id, 'A' || LPAD(:id, 6, '0'), LPAD(:produto, 9, '0') || "
                           "LPAD(:id, 10, '0') || 'R10050', :linha, 1, 'N')",
                           {{"id", oracle::Value::integer(static_cast<std::int64_t>(kPrimeiraAplipack) + i)},
                            {"produto", oracle::Value::integer(kPicanha)},
                            {"linha", oracle::Value::integer(kIdLinhaAplipack)}});
        sessao.execute("UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 1000000 WHERE SEQUENCIAL_PRODUTO = 1");
    });
}

struct Caixa {
    double ms;
    std::string resposta;
};

// Sends the reading and waits for its reply. The station's server answers from the window's
// thread, so its events run in between short waits on the controller rather than being held up.
std::optional<Caixa> enviar(devices::TorfresmaControllerSimulator& controlador, const std::string& leitura)
{
    const auto enviada = Clock::now();
    if (!controlador.send(leitura))
        return std::nullopt;
    const auto prazo = enviada + 10s;
    while (Clock::now() < prazo) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (std::optional<std::string> resposta = controlador.nextReply(1ms))
            return Caixa{std::chrono::duration<double, std::milli>(Clock::now() - enviada).count(), std::move(*resposta)};
    }
    return std::nullopt;
}

struct Serie {
    std::vector<double> tempos;
    std::string ultimaResposta;
};

// Runs the boxes one after the other; nothing when a box went unanswered or was answered otherwise
// than expected.
std::optional<Serie> executar(devices::TorfresmaControllerSimulator& controlador, const char* nome, std::uint64_t primeira,
                              int quantas, unsigned pecas, bool aceita)
{
    Serie serie;
    for (int i = 0; i < quantas; ++i) {
        const std::string leitura =
            devices::torfresmaReading({kPicanha, primeira + static_cast<std::uint64_t>(i), 'R', '1', pecas, kGramas});
        std::optional<Caixa> caixa = enviar(controlador, leitura);
        if (!caixa) {
            std::fprintf(stderr, "%s: box %d (%s) got no reply\n", nome, i + 1, leitura.c_str());
            return std::nullopt;
        }
        const bool respostaAceita = caixa->resposta == kRespostaAceita;
        if (respostaAceita != aceita || (!aceita && caixa->resposta.rfind("400: ", 0) != 0)) {
            std::fprintf(stderr, "%s: box %d (%s) got \"%s\"\n", nome, i + 1, leitura.c_str(), caixa->resposta.c_str());
            return std::nullopt;
        }
        serie.tempos.push_back(caixa->ms);
        serie.ultimaResposta = std::move(caixa->resposta);
    }
    return serie;
}

int gravadasNaLinha(int linha)
{
    return bench::contar(QStringLiteral("SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA "
                                        "WHERE MENSAGEM_ERRO = 'Gerado Lote Entrada' AND ID_LINHA_PRODUCAO = %1")
                             .arg(linha));
}

// Each box's message, the next once the last one's row is written; nothing when a box got no row
// or was refused.
std::optional<std::vector<double>> executarAplipack(devices::AplipackControllerSimulator& controlador)
{
    std::vector<double> tempos;
    for (int i = 0; i < kAceitas; ++i) {
        const std::uint64_t id = kPrimeiraAplipack + static_cast<std::uint64_t>(i);
        controlador.queueBox({"A" + std::to_string(id), static_cast<unsigned>(kPicanha), "005", kGramas / 1000.0});
        const int antes = gravadasNaLinha(kIdLinhaAplipack);
        const auto enviada = Clock::now();
        if (!controlador.sendNext() || !bench::aguardar([&] { return gravadasNaLinha(kIdLinhaAplipack) > antes; })) {
            std::fprintf(stderr, "Aplipack: box %d (A%llu) was not recorded\n", i + 1, static_cast<unsigned long long>(id));
            return std::nullopt;
        }
        tempos.push_back(std::chrono::duration<double, std::milli>(Clock::now() - enviada).count());
    }
    return tempos;
}

void imprimirTempos(std::vector<double> tempos, const char* de = "reading sent to reply")
{
    std::sort(tempos.begin(), tempos.end());
    std::printf("  %s: median %.1f ms, 95th percentile %.1f ms, min %.1f ms, max %.1f ms\n",
                de, tempos[tempos.size() / 2], tempos[tempos.size() * 95 / 100], tempos.front(), tempos.back());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "asuan")
        return medirLinhaAsuan(argc, argv);
    QTemporaryDir pasta;
    bench::prepararAmbiente(pasta);
    QApplication aplicacao(argc, argv);

    bench::PlantaDemo planta(pasta);
    const std::uint16_t porta = portaLivre();
    prepararLinha(*planta.sessao, porta);

    auto* janela = new TF_ProducaoAutomatizada;
    janela->show();
    janela->DBLookupComboBox1->setCurrentIndex(janela->DBLookupComboBox1->findText(kLinha));
    janela->btnInicio->click();
    if (!bench::aguardar([&] { return janela->edtprogresso->text() == QStringLiteral("ERP Disponível - Aguardando..."); })) {
        std::fprintf(stderr, "the station did not start on %s\n", qPrintable(kLinha));
        return 1;
    }
    // The station's server listens once its reading thread is set up; the controller retries until then.
    devices::TorfresmaControllerSimulator controlador(porta, {20, 100ms}, kSilencioResposta);
    controlador.start();
    if (!bench::aguardar([&] { return controlador.connected(); })) {
        std::fprintf(stderr, "the controller did not connect to port %u\n", porta);
        return 1;
    }

    const auto gravadas = [] { return gravadasNaLinha(kIdLinha); };
    const int antes = gravadas();
    const auto inicio = Clock::now();
    const std::optional<Serie> aceitas =
        executar(controlador, "accepted boxes", kPrimeiraAceita, kAceitas, kPecasAceita, true);
    const double segundos = std::chrono::duration<double>(Clock::now() - inicio).count();
    const std::optional<Serie> recusadas =
        aceitas ? executar(controlador, "refused boxes", kPrimeiraRecusada, kRecusadas, kPecasRecusada, false) : std::nullopt;
    if (aceitas) {
        std::printf("%s, accepted boxes with their labels: %d in %.1f s, %d recorded\n", qPrintable(kLinha), kAceitas,
                    segundos, gravadas() - antes);
        std::printf("  boxes per minute: %.1f (weighing-confirmed panel of 800 ms included)\n", kAceitas * 60.0 / segundos);
        imprimirTempos(aceitas->tempos);
    }
    if (recusadas) {
        std::printf("boxes refused by their order item (one piece): %d, \"%s\"\n", kRecusadas,
                    recusadas->ultimaResposta.c_str());
        imprimirTempos(recusadas->tempos);
    }
    std::printf("(a reply is taken as ended after %lld ms of silence, included in the times)\n",
                static_cast<long long>(kSilencioResposta.count()));

    controlador.stop();
    janela->btnInicio->click();

    devices::AplipackControllerSimulator aplipack;
    aplipack.start();
    planta.sessao->transaction([&] {
        planta.sessao->execute("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET HOST_AUTOMATIZACAO = '127.0.0.1', PORT_AUTOMATIZACAO = "
                               ":porta WHERE ID_LINHA_PRODUCAO = :linha",
                               {{"porta", oracle::Value::integer(aplipack.port())},
                                {"linha", oracle::Value::integer(kIdLinhaAplipack)}});
    });
    janela->DBLookupComboBox1->setCurrentIndex(janela->DBLookupComboBox1->findText(kLinhaAplipack));
    janela->btnInicio->click();
    if (!bench::aguardar([&] {
            return janela->edtprogresso->text() == QStringLiteral("ERP Disponível - Aguardando Retorno Server Aplipack...")
                && aplipack.clientConnected();
        })) {
        std::fprintf(stderr, "the station did not start on %s\n", qPrintable(kLinhaAplipack));
        return 1;
    }
    const int antesAplipack = gravadasNaLinha(kIdLinhaAplipack);
    const auto inicioAplipack = Clock::now();
    const std::optional<std::vector<double>> aplipackAceitas = executarAplipack(aplipack);
    const double segundosAplipack = std::chrono::duration<double>(Clock::now() - inicioAplipack).count();
    if (aplipackAceitas) {
        std::printf("%s, accepted boxes with their labels: %d in %.1f s, %d recorded\n", qPrintable(kLinhaAplipack),
                    kAceitas, segundosAplipack, gravadasNaLinha(kIdLinhaAplipack) - antesAplipack);
        std::printf("  boxes per minute: %.1f (weighing-confirmed panel of 800 ms included)\n",
                    kAceitas * 60.0 / segundosAplipack);
        // A box's row is written before its label, so the time holds the label of the box before.
        imprimirTempos(*aplipackAceitas, "message sent to row");
    }
    aplipack.stop();
    janela->btnInicio->click();
    delete janela;
    return aceitas && recusadas && aplipackAceitas ? 0 : 1;
}
