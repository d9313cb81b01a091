// The Torfresma and Aplipack lines on the real cycle, with the controller simulators over
// loopback: boxes recorded and refused, the replies a Torfresma controller hears (a box whose
// label fails included), the Aplipack "NO LEIDO" and a message sent twice, right before the next one.
#include "EsteirasTeste.h"

#include "TextosErro.h"
#include "VirtualLabelPrinter.h"

#include <QTemporaryDir>

namespace {

using namespace std::chrono_literals;

using EsteirasTcpTest = EsteirasTeste;

TEST_F(EsteirasTcpTest, TorfresmaRecebeAsRespostas)
{
    devices::TorfresmaControllerSimulator controlador(iniciarTorfresma(), {20, 100ms});
    controlador.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlador.connected(); }, kEsperaMs));

    int antes = linhasAuditoria();
    ASSERT_TRUE(controlador.send((codigoBarras(30101) + QStringLiteral("12500g")).toStdString()));
    EXPECT_EQ(proximaLinha(antes), kSucesso);
    EXPECT_EQ(resposta(controlador), QStringLiteral("200: Transação OK"));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("STRING_PLC")), codigoBarras(30101) + QStringLiteral("12500g"));

    antes = linhasAuditoria();
    ASSERT_TRUE(controlador.send((codigoBarras(30109) + QStringLiteral("12500g")).toStdString()));
    EXPECT_EQ(proximaLinha(antes), TextosErro::ERROR_0011);
    EXPECT_EQ(resposta(controlador), QStringLiteral("400: ") + TextosErro::ERROR_0011);

    // The same reading again is never processed twice: it hears its box's reply again, without a
    // row, and the next reading is processed.
    antes = linhasAuditoria();
    ASSERT_TRUE(controlador.send((codigoBarras(30109) + QStringLiteral("12500g")).toStdString()));
    EXPECT_EQ(resposta(controlador), QStringLiteral("400: ") + TextosErro::ERROR_0011);
    ASSERT_TRUE(controlador.send((codigoBarras(30102) + QStringLiteral("12500g")).toStdString()));
    EXPECT_EQ(proximaLinha(antes), kSucesso);
    EXPECT_EQ(linhasAuditoria(), antes + 1);
    EXPECT_TRUE(operador->mensagens.isEmpty()) << operador->mensagens.join(u'\n').toStdString();
}

// A box recorded whose label does not come out (the printer is out of paper): the controller hears
// that the box is recorded, then what failed. A reply has no terminator, so what it hears is taken
// joined, in the order it came.
TEST_F(EsteirasTcpTest, TorfresmaSemEtiquetaOuveACaixaGravadaEDepoisOErro)
{
    QTemporaryDir trabalhos;
    devices::VirtualLabelPrinter impressora(trabalhos.path().toStdString());
    impressora.setFlags({true, false, false});
    impressora.start();
    executar(QStringLiteral("UPDATE ORBIS_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = 'tcp://127.0.0.1:%1'").arg(impressora.port()));
    devices::TorfresmaControllerSimulator controlador(iniciarTorfresma(), {20, 100ms});
    controlador.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlador.connected(); }, kEsperaMs));

    const int antes = linhasAuditoria();
    ASSERT_TRUE(controlador.send((codigoBarras(30101) + QStringLiteral("12500g")).toStdString()));
    const QString esperado = QStringLiteral("200: Transação OK") + QStringLiteral("400: ") + TextosErro::ERROR_9992;
    // Heard until the error's reply, the last the box gets.
    QString ouvido;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        while (const std::optional<std::string> r = controlador.nextReply(0ms))
            ouvido += QString::fromStdString(*r);
        return ouvido.endsWith(TextosErro::ERROR_9992);
    }, kEsperaMs));
    EXPECT_EQ(ouvido, esperado);
    ASSERT_TRUE(QTest::qWaitFor([&] { return linhasAuditoria() == antes + 3; }, kEsperaMs));
    EXPECT_EQ(consultar(QStringLiteral("SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA WHERE ID_PRE_ETIQUETA = 30101 "
                                       "AND MENSAGEM_ERRO = '%1' AND ID_LOTE_ENTRADA IS NOT NULL").arg(kSucesso)),
              QStringLiteral("1"));
}

TEST_F(EsteirasTcpTest, AplipackPorMensagemDoControlador)
{
    devices::AplipackControllerSimulator controlador;
    controlador.start();
    iniciarAplipack(controlador.port());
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
    antes = linhasAuditoria();
    ASSERT_TRUE(controlador.resendLast().has_value());
    controlador.queueBox({"A020102", 100001, "005", 13.5});
    ASSERT_TRUE(controlador.sendNext().has_value());
    EXPECT_EQ(proximaLinha(antes), kSucesso);
    EXPECT_EQ(linhasAuditoria(), antes + 1);
}

} // namespace
