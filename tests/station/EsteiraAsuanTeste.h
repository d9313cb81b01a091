#pragma once
// A station on the demo plant's Asuan line, its PLC simulated over loopback and reached through
// the real tag library; a test operator closes any message window, so that a fault fails a test
// instead of hanging it.
#include "EstacaoTeste.h"
#include "../dialogs/OperadorMensagens.h"

#include "PlcSimulator.h"

class EsteiraAsuanTeste : public EstacaoTeste {
protected:
    static inline const QString kLinhaAsuan = QStringLiteral("Desossa 04 - Asuan");
    static constexpr std::uint16_t kPronto = 98;
    static constexpr std::uint16_t kDadosProntos = 99;

    void SetUp() override
    {
        EstacaoTeste::SetUp();
        operador = std::make_unique<OperadorMensagens>();
        plc.start();
        executar(QStringLiteral("UPDATE ORBIS_PCP.PARAMETRO_BALANCA SET PLC_TAG_SERVER = '127.0.0.1:%1'").arg(plc.port()));
    }

    // The station started on the Asuan line, its ready flag up.
    void iniciarAsuan()
    {
        abrirJanela(kLinhaAsuan);
        janela->cbMonitorar->click();
        QTest::mouseClick(janela->btnInicio, Qt::LeftButton);
        ASSERT_EQ(janela->btnInicio->text(), QStringLiteral("Parar")) << advertencias.textos().join(u'\n').toStdString();
        ASSERT_TRUE(pronto());
    }

    // The window's thread writes the ready flag: its events run while waiting.
    bool pronto() { return QTest::qWaitFor([&] { return plc.registerValue(kPronto) == 1; }, kEsperaMs); }

    // Queues the box's reading (its barcode and weight) and waits for its audit row.
    QString caixa(const QString& leitura)
    {
        const int antes = linhasAuditoria();
        const std::size_t tomadas = plc.readingsTaken();
        plc.queueReading(leitura.toStdString());
        EXPECT_TRUE(QTest::qWaitFor([&] { return linhasAuditoria() > antes; }, kEsperaMs));
        EXPECT_TRUE(leituraRetirada(tomadas));
        return ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO"));
    }

    // The station takes the next reading once it is ready again: first the PLC withdraws the
    // reading it saw taken (its count of readings taken passes `tomadas`), then the station's
    // ready flag rises. A box the station took twice has both rows by then.
    bool leituraRetirada(std::size_t tomadas)
    {
        return QTest::qWaitFor([&] { return plc.readingsTaken() > tomadas; }, kEsperaMs) && pronto();
    }

    static QString ultimoIdAuditoria()
    {
        return consultar(QStringLiteral("SELECT NVL(MAX(ID_PRODUCAO_AUTOMATICA), 0) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA"));
    }

    // The messages (or another column) of the audit rows written after the row id, in order.
    static QStringList mensagensDesde(const QString& id, const QString& coluna = QStringLiteral("MENSAGEM_ERRO"))
    {
        TQuery linhas(kDataBase);
        linhas.SQL() << QStringLiteral("SELECT %1 FROM ORBIS_PCP.PRODUCAO_AUTOMATICA "
                                       "WHERE ID_PRODUCAO_AUTOMATICA > %2 ORDER BY ID_PRODUCAO_AUTOMATICA").arg(coluna, id);
        QStringList mensagens;
        for (linhas.Open(); !linhas.Eof(); linhas.Next())
            mensagens << linhas.Fields(0).AsString();
        return mensagens;
    }

    devices::PlcSimulator plc;
    std::unique_ptr<OperadorMensagens> operador;
};
