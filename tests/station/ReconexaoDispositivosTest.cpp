// A scale that goes away while the station runs comes back by itself, without restarting the
// station: a serial adapter unplugged and plugged in again as another device, a network scale
// restarted. The next box is weighed on it, and the log tells the loss and the return once each.
#include "EstacaoTeste.h"
#include "../dialogs/OperadorMensagens.h"

#include "NetworkScaleSimulator.h"

namespace {

QString pesoDaUltimaEntrada()
{
    return consultar(QStringLiteral("SELECT TO_CHAR(PESO) FROM ORBIS_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = "
                                    "(SELECT MAX(ID_LOTE_ENTRADA) FROM ORBIS_PCP.LOTE_ENTRADA)"));
}

TEST_F(EstacaoTeste, BalancaDesligadaEReligadaVoltaSozinha)
{
    OperadorMensagens operador;
    ligarBalanca(12.5);
    abrirJanela();
    janela->cbMonitorar->click();
    iniciar();
    EXPECT_TRUE(aguardarDispositivo(QStringLiteral("Leitor COM4"), QStringLiteral(": conectado")));
    processarCaixa(codigoBarras(10101));
    ASSERT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), kSucesso);
    EXPECT_TRUE(dispositivo(QStringLiteral("Balança COM3")).startsWith(QStringLiteral("Balança COM3: conectado · último dado ")))
        << dispositivo(QStringLiteral("Balança COM3")).toStdString();
    EXPECT_TRUE(dispositivo(QStringLiteral("Leitor COM4")).contains(QStringLiteral("último dado")));

    // Unplugged: its device is gone, and the adapter comes back as another one.
    balanca.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela->LinhasMonitor().filter(QStringLiteral("Balança COM3 perdido")).isEmpty(); },
                                kEsperaMs));
    EXPECT_TRUE(dispositivo(QStringLiteral("Balança COM3")).startsWith(QStringLiteral("Balança COM3: reconectando")));
    ligarBalanca(13.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela->LinhasMonitor().filter(QStringLiteral("Balança COM3 reconectado")).isEmpty(); },
                                kEsperaMs));
    EXPECT_TRUE(dispositivo(QStringLiteral("Balança COM3")).startsWith(QStringLiteral("Balança COM3: conectado")));

    processarCaixa(codigoBarras(10102));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), kSucesso);
    EXPECT_EQ(pesoDaUltimaEntrada(), QStringLiteral("13"));
    EXPECT_EQ(janela->LinhasMonitor().filter(QStringLiteral("Balança COM3")).size(), 2)
        << janela->LinhasMonitor().filter(QStringLiteral("Balança")).join(u'\n').toStdString();
    EXPECT_EQ(janela->btnInicio->text(), QStringLiteral("Parar"));

    // A stopped station has no devices to show.
    QTest::mouseClick(janela->btnInicio, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela->btnInicio->text() != QStringLiteral("Parar"); }, kEsperaMs));
    EXPECT_TRUE(janela->pnDispositivos->isHidden());
    EXPECT_EQ(dispositivo(QString()), QString());
}

TEST_F(EstacaoTeste, BalancaDeRedeReiniciadaVoltaSozinha)
{
    OperadorMensagens operador;
    const auto balancaDeRede = [](double peso, std::uint16_t porta) {
        return std::make_unique<devices::NetworkScaleSimulator>(devices::demoPlantScaleFormat(),
                                                                std::vector<devices::ScaleReading>{{peso, true, 1}},
                                                                devices::ScaleFaults{}, std::chrono::milliseconds(10),
                                                                std::nullopt, porta);
    };
    auto rede = balancaDeRede(12.5, 0);
    const std::uint16_t porta = rede->port();
    // The workstation's network scale (its item 2) as the default one.
    executar(QStringLiteral("UPDATE ORBIS_PCP.PARAMETRO_BALANCA_ITEM SET PADRAO = DECODE(ID_PARAMETRO_BALANCA_ITEM, 2, 1, 0) "
                            "WHERE ID_PARAMETRO_BALANCA = 1"));
    executar(QStringLiteral("UPDATE ORBIS_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = %1, TAMANHO_BUFFER = 11 "
                            "WHERE ID_PARAMETRO_BALANCA_ITEM = 2").arg(porta));
    rede->start();
    abrirJanela();
    janela->cbMonitorar->click();
    iniciar();
    processarCaixa(codigoBarras(10101));
    ASSERT_EQ(pesoDaUltimaEntrada(), QStringLiteral("12"));

    EXPECT_TRUE(dispositivo(QStringLiteral("Balança de rede")).startsWith(QStringLiteral("Balança de rede: conectado")));
    rede.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela->LinhasMonitor().filter(QStringLiteral("Balança de rede perdido")).isEmpty(); },
                                kEsperaMs));
    EXPECT_TRUE(dispositivo(QStringLiteral("Balança de rede")).startsWith(QStringLiteral("Balança de rede: reconectando")));
    rede = balancaDeRede(13.5, porta);
    rede->start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !janela->LinhasMonitor().filter(QStringLiteral("Balança de rede reconectado")).isEmpty(); }, kEsperaMs));

    EXPECT_TRUE(aguardarDispositivo(QStringLiteral("Balança de rede"), QStringLiteral(": conectado")));

    processarCaixa(codigoBarras(10102));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), kSucesso);
    EXPECT_EQ(pesoDaUltimaEntrada(), QStringLiteral("13"));
    EXPECT_EQ(janela->LinhasMonitor().filter(QStringLiteral("Balança de rede")).size(), 2);
}

} // namespace
