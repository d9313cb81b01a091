#pragma once
// A station on a conveyor line of the demo plant, with the line's controller simulated over
// loopback; a test operator closes any message window, so that a fault fails a test instead of
// hanging it.
#include "EstacaoTeste.h"
#include "../dialogs/OperadorMensagens.h"

#include "AplipackControllerSimulator.h"
#include "TorfresmaControllerSimulator.h"

#include <QTcpServer>

#include <chrono>

class EsteirasTeste : public EstacaoTeste {
protected:
    static inline const QString kLinhaAplipack = QStringLiteral("Desossa 02 - Aplipack");

    void SetUp() override
    {
        EstacaoTeste::SetUp();
        operador = std::make_unique<OperadorMensagens>();
    }

    static quint16 portaLivre()
    {
        QTcpServer servidor;
        servidor.listen(QHostAddress::LocalHost, 0);
        return servidor.serverPort();
    }

    // Waits for the next audit row and returns its message.
    QString proximaLinha(int antes)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return linhasAuditoria() > antes; }, kEsperaMs));
        return ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO"));
    }

    // The next reply the controller hears, collected while the window's events run.
    QString resposta(devices::TorfresmaControllerSimulator& controlador)
    {
        using namespace std::chrono_literals;
        std::optional<std::string> r;
        if (!QTest::qWaitFor([&] { return (r = controlador.nextReply(0ms)).has_value(); }, kEsperaMs))
            return QStringLiteral("<no reply>");
        return QString::fromStdString(*r);
    }

    // The Torfresma line listening on a free port, started with monitoring on; returns the port.
    quint16 iniciarTorfresma()
    {
        const quint16 porta = portaLivre();
        executar(QStringLiteral("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET PORT_AUTOMATIZACAO = %1 WHERE ID_LINHA_PRODUCAO = 3").arg(porta));
        abrirJanela(QStringLiteral("Desossa 03 - Torfresma"));
        janela->cbMonitorar->click();
        iniciar();
        return porta;
    }

    // The Aplipack line pointed at the controller's port, the station started on the line (the
    // Aplipack line itself, or the pseudo-line of every line) with monitoring on.
    void iniciarAplipack(quint16 porta, const QString& linha = kLinhaAplipack)
    {
        executar(QStringLiteral("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET HOST_AUTOMATIZACAO = '127.0.0.1', PORT_AUTOMATIZACAO = %1 "
                                "WHERE ID_LINHA_PRODUCAO = 2").arg(porta));
        abrirJanela(linha);
        janela->cbMonitorar->click();
        QTest::mouseClick(janela->btnInicio, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return status() == QStringLiteral("ERP Disponível - Aguardando Retorno Server Aplipack..."); }, kEsperaMs))
            << advertencias.textos().join(u'\n').toStdString();
    }

    std::unique_ptr<OperadorMensagens> operador;
};
