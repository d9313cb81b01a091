#pragma once
// A station on the demo plant (BancoDemo): the workstation's serial scale (COM3) and barcode
// reader (COM4) simulated on pseudo-terminals, and the window.
// The line's weighing time is cut short so whole cycles take a fraction of a second, and no line
// prints error labels unless a test asks for them.
#include "AmbientePortas.h"
#include "AplicacaoTeste.h"
#include "BancoDemo.h"
#include "BarcodeReaderSimulator.h"
#include "CapturaAdvertencias.h"
#include "DemoPlantDevices.h"
#include "SerialScaleSimulator.h"
#include "TF_ProducaoAutomatizada.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <memory>

class EstacaoTeste : public BancoDemo {
protected:
    static constexpr int kPesagemMs = 150;
    static constexpr int kEsperaMs = 10000;
    // The message of an accepted box's row.
    static inline const QString kSucesso = QStringLiteral("Gerado Lote Entrada");

    void SetUp() override
    {
        AplicacaoTeste();
        BancoDemo::SetUp();
        executar(QStringLiteral("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET TIMEOUT_PESAGEM = %1").arg(kPesagemMs));
        // Error labels go through a print queue, which only the error label tests set up.
        executar(QStringLiteral("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET IMPRIME_ETIQUETA_ERRO = 0"));
        ambiente.conectar(QStringLiteral("COM4"), QString::fromStdString(leitor.devicePath()));
    }

    void TearDown() override
    {
        delete janela.data();
        BancoDemo::TearDown();
    }

    // Plugs in a scale repeating the weight (kg) on COM3.
    void ligarBalanca(double peso)
    {
        balanca = std::make_unique<devices::SerialScaleSimulator>(devices::demoPlantScaleFormat(),
                                                                  std::vector<devices::ScaleReading>{{peso, true, 1}},
                                                                  devices::ScaleFaults{}, std::chrono::milliseconds(10));
        ambiente.conectar(QStringLiteral("COM3"), QString::fromStdString(balanca->devicePath()));
        balanca->start();
    }

    void abrirJanela(const QString& linha = QStringLiteral("Desossa 01 - Balança Serial"))
    {
        janela = new TF_ProducaoAutomatizada;
        janela->show();
        const int i = janela->DBLookupComboBox1->findText(linha);
        ASSERT_GE(i, 0);
        janela->DBLookupComboBox1->setCurrentIndex(i);
    }

    void iniciar()
    {
        QTest::mouseClick(janela->btnInicio, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return status() == QStringLiteral("ERP Disponível - Aguardando..."); }, kEsperaMs));
    }

    QString status() const;
    // The strip's line of the device whose name starts with `nome`, looked at now; empty when the
    // strip has none.
    QString dispositivo(const QString& nome) const;
    // Waits until that line holds `texto`.
    bool aguardarDispositivo(const QString& nome, const QString& texto) const
    {
        return QTest::qWaitFor([&] { return dispositivo(nome).contains(texto); }, kEsperaMs);
    }
    // Cycles the reading thread has begun (monitoring on): a code read before the next cycle
    // begins would be dropped with the previous box's leftovers.
    int ciclosIniciados() const
    {
        return static_cast<int>(janela->LinhasMonitor().filter(QStringLiteral("Inicia ZeraVariaveisThread")).size());
    }

    // The simulated reader frames the code with STX/ETX itself, as the real one does.
    void ler(const QString& codigo) { ASSERT_TRUE(leitor.send(codigo.toStdString())); }

    // Reads a code and waits for the audit row of its box.
    void processar(const QString& codigo)
    {
        const int antes = linhasAuditoria();
        ler(codigo);
        ASSERT_TRUE(QTest::qWaitFor([&] { return linhasAuditoria() == antes + 1; }, kEsperaMs));
    }

    // Reads the box and waits for its audit rows and until the station is ready for the next box
    // (monitoring on).
    void processarCaixa(const QString& codigo, int linhas = 1)
    {
        const int ciclos = ciclosIniciados();
        const int antes = linhasAuditoria();
        ler(codigo);
        ASSERT_TRUE(QTest::qWaitFor([&] { return linhasAuditoria() == antes + linhas; }, kEsperaMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return ciclosIniciados() > ciclos; }, kEsperaMs));
    }

    static QString codigoBarras(int idPreEtiqueta)
    {
        return consultar(QStringLiteral("SELECT CODIGO_BARRAS FROM ORBIS_PCP.PRE_ETIQUETA WHERE ID_PRE_ETIQUETA = %1").arg(idPreEtiqueta));
    }

    static int linhasAuditoria()
    {
        return consultar(QStringLiteral("SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA")).toInt();
    }

    // The newest audit row's column, "<null>" for a null.
    static QString ultimaAuditoria(const QString& coluna)
    {
        return consultar(QStringLiteral("SELECT NVL(TO_CHAR(%1), '<null>') FROM ORBIS_PCP.PRODUCAO_AUTOMATICA "
                                        "WHERE ID_PRODUCAO_AUTOMATICA = (SELECT MAX(ID_PRODUCAO_AUTOMATICA) "
                                        "FROM ORBIS_PCP.PRODUCAO_AUTOMATICA)").arg(coluna));
    }

    AmbientePortas ambiente;
    CapturaAdvertencias advertencias;
    devices::BarcodeReaderSimulator leitor{devices::kDemoPlantReaderStart, devices::kDemoPlantReaderEnd};
    std::unique_ptr<devices::SerialScaleSimulator> balanca;
    QPointer<TF_ProducaoAutomatizada> janela;
};

// Readable failure messages for texts.
inline void PrintTo(const QString& texto, std::ostream* saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

#include <QLineEdit>
inline QString EstacaoTeste::status() const
{
    return janela->edtprogresso->text();
}

#include "TFaixaDispositivos.h"
inline QString EstacaoTeste::dispositivo(const QString& nome) const
{
    janela->pnDispositivos->Atualizar();
    const QStringList linhas = janela->pnDispositivos->Textos();
    for (const QString& linha : linhas)
        if (linha.startsWith(nome))
            return linha;
    return {};
}
