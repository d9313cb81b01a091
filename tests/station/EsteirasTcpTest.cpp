// The Torfresma and Aplipack lines on the real cycle, with the controller simulators over
// loopback: boxes recorded and refused, the replies a Torfresma controller hears, the Aplipack
// "NO LEIDO" and a message sent twice.
#include "EstacaoTeste.h"
#include "../dialogs/OperadorMensagens.h"

#include "AplipackControllerSimulator.h"
#include "TextosErro.h"
#include "TorfresmaControllerSimulator.h"

#include <QTcpServer>

namespace {

using namespace std::chrono_literals;
const QString kSucesso = QStringLiteral("Gerado Lote Entrada");

quint16 portaLivre()
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    return servidor.serverPort();
}

class EsteirasTcpTest : public EstacaoTeste {
protected:
    void SetUp() override
    {
        EstacaoTeste::SetUp();
        operador = std::make_unique<OperadorMensagens>();
    }

    // Waits for the next audit row and returns its message.
    QString proximaLinha(int antes)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return linhasAuditoria() > antes; }, kEsperaMs));
        return ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO"));
    }

    std::unique_ptr<OperadorMensagens> operador;
};

TEST_F(EsteirasTcpTest, TorfresmaRecebeAsRespostas)
{
    const quint16 porta = portaLivre();
    executar(QStringLiteral("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET PORT_AUTOMATIZACAO = %1 WHERE ID_LINHA_PRODUCAO = 3").arg(porta));
    abrirJanela(QStringLiteral("Desossa 03 - Torfresma"));
    janela->cbMonitorar->click();
    iniciar();
    devices::TorfresmaControllerSimulator controlador(porta, {20, 100ms});
    controlador.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlador.connected(); }, kEsperaMs));
    // Replies are collected while the window's events run.
    const auto resposta = [&] {
        std::optional<std::string> r;
        if (!QTest::qWaitFor([&] { return (r = controlador.nextReply(0ms)).has_value(); }, kEsperaMs))
            return QStringLiteral("<no reply>");
        return QString::fromStdString(*r);
    };

    int antes = linhasAuditoria();
    ASSERT_TRUE(controlador.send((codigoBarras(30101) + QStringLiteral("12500g")).toStdString()));
    EXPECT_EQ(proximaLinha(antes), kSucesso);
    EXPECT_EQ(resposta(), QStringLiteral("200: Transação OK"));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("STRING_PLC")), codigoBarras(30101) + QStringLiteral("12500g"));

    antes = linhasAuditoria();
    ASSERT_TRUE(controlador.send((codigoBarras(30109) + QStringLiteral("12500g")).toStdString()));
    EXPECT_EQ(proximaLinha(antes), TextosErro::ERROR_0011);
    EXPECT_EQ(resposta(), QStringLiteral("400: ") + TextosErro::ERROR_0011);

    // The same reading again is never processed twice: only the next one is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ciclosIniciados() >= 3; }, kEsperaMs));
    antes = linhasAuditoria();
    ASSERT_TRUE(controlador.send((codigoBarras(30109) + QStringLiteral("12500g")).toStdString()));
    QTest::qWait(300);
    ASSERT_TRUE(controlador.send((codigoBarras(30102) + QStringLiteral("12500g")).toStdString()));
    EXPECT_EQ(proximaLinha(antes), kSucesso);
    EXPECT_EQ(linhasAuditoria(), antes + 1);
    EXPECT_TRUE(operador->mensagens.isEmpty()) << operador->mensagens.join(u'\n').toStdString();
}

TEST_F(EsteirasTcpTest, AplipackPorMensagemDoControlador)
{
    devices::AplipackControllerSimulator controlador;
    controlador.start();
    executar(QStringLiteral("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET HOST_AUTOMATIZACAO = '127.0.0.1', PORT_AUTOMATIZACAO = %1 "
                            "WHERE ID_LINHA_PRODUCAO = 2").arg(controlador.port()));
    abrirJanela(QStringLiteral("Desossa 02 - Aplipack"));
    janela->cbMonitorar->click();
    QTest::mouseClick(janela->btnInicio, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return status() == QStringLiteral("ERP Disponível - Aguardando Retorno Server Aplipack..."); }, kEsperaMs))
        << advertencias.textos().join(u'\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlador.clientConnected(); }, kEsperaMs));

    int antes = linhasAuditoria();
    controlador.queueBox({"A020101", 100001, "005", 12.5});
    ASSERT_TRUE(controlador.sendNext().has_value());
    EXPECT_EQ(proximaLinha(antes), kSucesso);
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("STRING_PLC")), QStringLiteral("0001000010000020101R1005%12500g"));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("ID_PRE_ETIQUETA")), QStringLiteral("20101"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return ciclosIniciados() >= 2; }, kEsperaMs));
    antes = linhasAuditoria();
    const std::optional<std::string> naoLido = controlador.sendNoRead();
    ASSERT_TRUE(naoLido.has_value());
    EXPECT_EQ(proximaLinha(antes), TextosErro::ERROR_0023);
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("STRING_PLC")), QString::fromStdString(*naoLido));

    // A pre-label no box carries, then the last message again (ignored) and a new box.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ciclosIniciados() >= 3; }, kEsperaMs));
    antes = linhasAuditoria();
    controlador.queueBox({"Z999999", 100001, "005", 12.5});
    ASSERT_TRUE(controlador.sendNext().has_value());
    EXPECT_EQ(proximaLinha(antes), TextosErro::ERROR_0004);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ciclosIniciados() >= 4; }, kEsperaMs));
    antes = linhasAuditoria();
    ASSERT_TRUE(controlador.resendLast().has_value());
    QTest::qWait(300);
    controlador.queueBox({"A020102", 100001, "005", 13.5});
    ASSERT_TRUE(controlador.sendNext().has_value());
    EXPECT_EQ(proximaLinha(antes), kSucesso);
    EXPECT_EQ(linhasAuditoria(), antes + 1);
}

} // namespace
