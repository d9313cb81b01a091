// TReconexaoDispositivo: the waits between attempts, one log line per loss and return however many
// attempts fail, and the state the station's strip shows through the attempts. The ramp to
// "lost" takes the real 18 s of the first four waits.
#include "AplicacaoTeste.h"
#include "EstadoDispositivo.h"
#include "TClienteSocket.h"
#include "TReconexaoDispositivo.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTest>

namespace {

using namespace std::chrono_literals;

TEST(ReconexaoDispositivo, EsperasDe1_2_5e10sDepoisACada10s)
{
    const std::vector<std::pair<int, std::chrono::milliseconds>> casos{{0, 1s}, {1, 2s}, {2, 5s}, {3, 10s}, {4, 10s}, {40, 10s}};
    for (const auto& [tentativa, espera] : casos)
        EXPECT_EQ(EsperaReconexao(tentativa), espera) << "tentativa " << tentativa;
}

TEST(ReconexaoDispositivo, DispositivoQueNaoVoltaPassaDeReconectandoAPerdidoComUmaLinhaSo)
{
    AplicacaoTeste();
    int tentativas = 0;
    QStringList linhas;
    TReconexaoDispositivo reconexao(
        QStringLiteral("Balança COM3"), [&] { return ++tentativas, false; },
        [&](const QString& linha) { linhas << linha; });
    EXPECT_EQ(reconexao.Situacao(), SituacaoDispositivo::Conectado);

    reconexao.Perdido();
    reconexao.Perdido();
    EXPECT_EQ(reconexao.Situacao(), SituacaoDispositivo::Reconectando);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tentativas == 3; }, 10000));
    EXPECT_EQ(reconexao.Situacao(), SituacaoDispositivo::Reconectando);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tentativas == 4; }, 12000));
    EXPECT_EQ(reconexao.Situacao(), SituacaoDispositivo::Perdido);
    EXPECT_EQ(linhas, QStringList{QStringLiteral("Balança COM3 perdido: reconectando")});

    // A connection that completes later brings it back.
    reconexao.Voltou();
    EXPECT_EQ(reconexao.Situacao(), SituacaoDispositivo::Conectado);
    EXPECT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.last(), QStringLiteral("Balança COM3 reconectado"));
}

TEST(ReconexaoDispositivo, PararInterrompeAsTentativas)
{
    AplicacaoTeste();
    int tentativas = 0;
    TReconexaoDispositivo reconexao(QStringLiteral("Leitor COM4"), [&] { return ++tentativas, false; },
                                    [](const QString&) {});
    reconexao.Perdido();
    reconexao.Parar();
    QTest::qWait(1500);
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
