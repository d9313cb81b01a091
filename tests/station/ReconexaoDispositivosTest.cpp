// A scale whose serial adapter goes away while the station runs (unplugged, restarted) comes back
// by itself on its new device: the next box is weighed on it, without restarting the station, and
// the log tells the loss and the return once each.
#include "EstacaoTeste.h"
#include "../dialogs/OperadorMensagens.h"

namespace {

TEST_F(EstacaoTeste, BalancaDesligadaEReligadaVoltaSozinha)
{
    OperadorMensagens operador;
    ligarBalanca(12.5);
    abrirJanela();
    janela->cbMonitorar->click();
    iniciar();
    processarCaixa(codigoBarras(10101));
    ASSERT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), kSucesso);

    // Unplugged: its device is gone, and the adapter comes back as another one.
    balanca.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela->LinhasMonitor().filter(QStringLiteral("Balança COM3 perdido")).isEmpty(); },
                                kEsperaMs));
    QTest::qWait(300);
    ligarBalanca(13.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela->LinhasMonitor().filter(QStringLiteral("Balança COM3 reconectado")).isEmpty(); },
                                kEsperaMs));

    processarCaixa(codigoBarras(10102));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), kSucesso);
    EXPECT_EQ(consultar(QStringLiteral("SELECT TO_CHAR(PESO) FROM ORBIS_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = "
                                       "(SELECT MAX(ID_LOTE_ENTRADA) FROM ORBIS_PCP.LOTE_ENTRADA)")),
              QStringLiteral("13"));
    EXPECT_EQ(janela->LinhasMonitor().filter(QStringLiteral("Balança COM3")).size(), 2)
        << janela->LinhasMonitor().filter(QStringLiteral("Balança")).join(u'\n').toStdString();
    EXPECT_EQ(janela->btnInicio->text(), QStringLiteral("Parar"));
}

} // namespace
