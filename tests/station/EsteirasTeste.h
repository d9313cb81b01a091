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

    // A Torfresma reading: the pre-label's barcode and the weight.
    static std::string leitura(int idPreEtiqueta, const QString& peso = QStringLiteral("12500g"))
    {
        return (codigoBarras(idPreEtiqueta) + peso).toStdString();
    }

    // The Aplipack message of a box of Picanha at 12.5 kg with 5 pieces, by its pre-label id.
    static devices::AplipackBox caixaAplipack(int idPreEtiqueta)
    {
        return {QStringLiteral("A%1").arg(idPreEtiqueta, 6, 10, QLatin1Char('0')).toStdString(), 100001, "005", 12.5};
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

    static QString ultimoIdAuditoria()
    {
        return consultar(QStringLiteral("SELECT NVL(MAX(ID_PRODUCAO_AUTOMATICA), 0) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA"));
    }

    // The column of the audit rows written after the row id, in order; "<null>" for a null.
    static QStringList colunaDesde(const QString& coluna, const QString& id)
    {
        TQuery linhas(kDataBase);
        linhas.SQL() << QStringLiteral("SELECT NVL(TO_CHAR(%1), '<null>') VALOR FROM ORBIS_PCP.PRODUCAO_AUTOMATICA "
                                       "WHERE ID_PRODUCAO_AUTOMATICA > %2 ORDER BY ID_PRODUCAO_AUTOMATICA")
                            .arg(coluna, id);
        QStringList valores;
        for (linhas.Open(); !linhas.Eof(); linhas.Next())
            valores << linhas.FieldByName(QStringLiteral("VALOR")).AsString();
        return valores;
    }

    // Waits until n audit rows have been written after the row id.
    static bool aguardarLinhasDesde(const QString& id, int n)
    {
        return QTest::qWaitFor([&] { return colunaDesde(QStringLiteral("ID_PRODUCAO_AUTOMATICA"), id).size() >= n; },
                               kEsperaMs);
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
