// TReconexaoDispositivo: the station's waits between attempts, one log line per loss and return
// however many attempts fail, and the state the station's strip shows through the attempts. The
// watchers made here wait a few milliseconds where the station waits seconds.
#include "AplicacaoTeste.h"
#include "EstadoDispositivo.h"
#include "TClienteSocket.h"
#include "TReconexaoDispositivo.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

namespace {

using namespace std::chrono_literals;

// Growing as the station's do.
const EsperasReconexao kEsperasCurtas{20ms, 40ms, 80ms, 160ms};

TEST(ReconexaoDispositivo, EsperasDe1_2_5e10sDepoisACada10s)
{
    const std::vector<std::pair<int, std::chrono::milliseconds>> casos{{0, 1s}, {1, 2s}, {2, 5s}, {3, 10s}, {4, 10s}, {40, 10s}};
    for (const auto& [tentativa, espera] : casos)
        EXPECT_EQ(EsperaReconexao(tentativa), espera) << "tentativa " << tentativa;
}

TEST(ReconexaoDispositivo, DispositivoQueNaoVoltaPassaDeReconectandoAPerdidoComUmaLinhaSo)
{
    AplicacaoTeste();
    QStringList linhas;
    // When each attempt is made, from the loss, and the state the strip shows meanwhile.
    std::vector<std::chrono::milliseconds> momentos;
    std::vector<SituacaoDispositivo> situacoes;
    QElapsedTimer relogio;
    TReconexaoDispositivo reconexao(
        QStringLiteral("Balança COM3"),
        [&] {
            momentos.emplace_back(relogio.elapsed());
            situacoes.push_back(reconexao.Situacao());
            return false;
        },
        [&](const QString& linha) { linhas << linha; }, nullptr, kEsperasCurtas);
    EXPECT_EQ(reconexao.Situacao(), SituacaoDispositivo::Conectado);

    relogio.start();
    reconexao.Perdido();
    reconexao.Perdido();
    EXPECT_EQ(reconexao.Situacao(), SituacaoDispositivo::Reconectando);
    ASSERT_TRUE(QTest::qWaitFor([&] { return situacoes.size() == 6; }, 10000));
    using enum SituacaoDispositivo;
    EXPECT_EQ(situacoes, (std::vector{Reconectando, Reconectando, Reconectando, Reconectando, Perdido, Perdido}));
    EXPECT_EQ(reconexao.Situacao(), Perdido);
    EXPECT_EQ(linhas, QStringList{QStringLiteral("Balança COM3 perdido: reconectando")});
    // No attempt before its wait is over (a timer may fire a little early), the last wait repeating.
    std::chrono::milliseconds anterior{0};
    for (std::size_t i = 0; i < momentos.size(); ++i) {
        EXPECT_GE(momentos[i] - anterior, EsperaReconexao(int(i), kEsperasCurtas) * 9 / 10) << "tentativa " << i;
        anterior = momentos[i];
    }

    // A connection that completes later brings it back.
    reconexao.Voltou();
    EXPECT_EQ(reconexao.Situacao(), Conectado);
    EXPECT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.last(), QStringLiteral("Balança COM3 reconectado"));
}

TEST(ReconexaoDispositivo, PararInterrompeAsTentativas)
{
    AplicacaoTeste();
    const auto contar = [](int& tentativas) {
        return [&tentativas] { return ++tentativas, false; };
    };
    int tentativas = 0;
    TReconexaoDispositivo reconexao(QStringLiteral("Leitor COM4"), contar(tentativas), [](const QString&) {}, nullptr,
                                    kEsperasCurtas);
    // Another device lost just after and left trying: once it has made three attempts, the
    // stopped one's first was due long before.
    int tentativasOutro = 0;
    TReconexaoDispositivo outro(QStringLiteral("Balança COM3"), contar(tentativasOutro), [](const QString&) {}, nullptr,
                                kEsperasCurtas);
    reconexao.Perdido();
    reconexao.Parar();
    outro.Perdido();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tentativasOutro >= 3; }, 10000));
    EXPECT_EQ(tentativas, 0);
}

TEST(SituacaoDispositivo, SocketConectadoReconectandoEPerdido)
{
    AplicacaoTeste();
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    const quint16 porta = servidor.serverPort();

    EXPECT_EQ(SituacaoSocket(nullptr), SituacaoDispositivo::Perdido);
    TClienteSocket socket;
    // Never opened, and no watcher: nobody brings it back.
    EXPECT_EQ(SituacaoSocket(&socket), SituacaoDispositivo::Perdido);
    TReconexaoDispositivo* reconexao = VigiarSocket(socket, QStringLiteral("Balança de rede"), [](const QString&) {});
    socket.abrir(QStringLiteral("127.0.0.1"), porta);
    ASSERT_TRUE(QTest::qWaitFor([&] { return SituacaoSocket(&socket) == SituacaoDispositivo::Conectado; }, 5000));

    // The scale goes away: the watcher's attempts are what the strip shows.
    servidor.close();
    while (QTcpSocket* aceito = servidor.nextPendingConnection())
        delete aceito;
    ASSERT_TRUE(QTest::qWaitFor([&] { return reconexao->Reconectando(); }, 5000));
    EXPECT_EQ(SituacaoSocket(&socket), SituacaoDispositivo::Reconectando);

    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, porta));
    ASSERT_TRUE(QTest::qWaitFor([&] { return SituacaoSocket(&socket) == SituacaoDispositivo::Conectado; }, 5000));
    reconexao->Parar();
}

} // namespace
