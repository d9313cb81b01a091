// A rejected box on a line that prints error labels: its error label goes through the print
// queue (a CUPS server of the test's own) to the label printer, numbered with the box's audit
// row, before the station reads the next box. Without an error layout or a queue, the operator is
// told and the station goes on.
#include "EstacaoTeste.h"
#include "../dialogs/OperadorMensagens.h"
#include "CupsPrivado.h"
#include "TextosErro.h"
#include "VirtualLabelPrinter.h"

#include <QFile>

namespace {

using namespace std::chrono_literals;

const QString kFila = QStringLiteral("Etiquetas");

class EtiquetaErroTest : public EstacaoTeste {
protected:
    void SetUp() override
    {
        EstacaoTeste::SetUp();
        operador = std::make_unique<OperadorMensagens>();
        impressora.start();
        try {
            cups = std::make_unique<CupsPrivado>();
            cups->adicionarFila(kFila, impressora.port());
            cups->definirPadrao(kFila);
        } catch (const std::exception& erro) {
            FAIL() << "the private CUPS server did not start: " << erro.what();
        }
        executar(QStringLiteral("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET IMPRIME_ETIQUETA_ERRO = 1 WHERE ID_LINHA_PRODUCAO = 1"));
    }

    void TearDown() override
    {
        EstacaoTeste::TearDown();
        cups.reset();
    }

    QString trabalho(std::size_t indice) const
    {
        QFile arquivo(QString::fromStdString(impressora.jobs().at(indice).file.string()));
        return arquivo.open(QIODevice::ReadOnly) ? QString::fromLatin1(arquivo.readAll()) : QString();
    }

    QTemporaryDir trabalhos;
    devices::VirtualLabelPrinter impressora{trabalhos.path().toStdString()};
    std::unique_ptr<CupsPrivado> cups;
    std::unique_ptr<OperadorMensagens> operador;
};

TEST_F(EtiquetaErroTest, CaixaRejeitadaImprimeEtiquetaDeErroPelaFila)
{
    ligarBalanca(8.0);
    abrirJanela();
    janela->cbMonitorar->click();
    iniciar();
    ASSERT_NO_FATAL_FAILURE(processarCaixa(codigoBarras(10103)));
    ASSERT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), TextosErro::ERROR_0008);
    const QString registro = ultimaAuditoria(QStringLiteral("ID_PRODUCAO_AUTOMATICA"));
    ASSERT_TRUE(impressora.waitForJobs(1, 10s)) << operador->mensagens.join(u'\n').toStdString();
    const QString etiqueta = trabalho(0);
    EXPECT_TRUE(etiqueta.contains(QStringLiteral("^FDERROR_0008: Peso abaixo do permitido^FS"))) << etiqueta.toStdString();
    EXPECT_TRUE(etiqueta.contains(QStringLiteral("^FDRegistro %1 em ").arg(registro))) << etiqueta.toStdString();
    EXPECT_TRUE(etiqueta.contains(QStringLiteral("Leitura: ") + codigoBarras(10103) + QStringLiteral("8000g")));

    // A box rejected before its line is known (no pre-label) still gets its label, on the
    // previous box's line. The label is written in the Windows code page, as fixed-field files are.
    ASSERT_NO_FATAL_FAILURE(processarCaixa(QStringLiteral("0001000010000099999R10050")));
    ASSERT_TRUE(impressora.waitForJobs(2, 10s));
    EXPECT_TRUE(trabalho(1).contains(TextosErro::ERROR_0004)) << trabalho(1).toStdString();
    EXPECT_TRUE(operador->mensagens.isEmpty()) << operador->mensagens.join(u'\n').toStdString();
}

// The label job tells the operator why no error label came out; the station goes on with the
// next box, whose row is written as usual.
class EtiquetaErroSemSaida : public EtiquetaErroTest {
protected:
    // Rejects a light box and then records a good one; returns what the operator was told.
    QString rejeitarEContinuar()
    {
        ligarBalanca(8.0);
        abrirJanela();
        janela->cbMonitorar->click();
        iniciar();
        processarCaixa(codigoBarras(10103));
        EXPECT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), TextosErro::ERROR_0008);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !operador->mensagens.isEmpty(); }, kEsperaMs));
        balanca->setReading({12.5, true, 1});
        processarCaixa(codigoBarras(10101));
        EXPECT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), QStringLiteral("Gerado Lote Entrada"));
        return operador->mensagens.join(u'\n');
    }
};

TEST_F(EtiquetaErroSemSaida, LinhaSemLayoutDeErro)
{
    executar(QStringLiteral("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET ID_LAYOUT_PRE_ETQ_ERRO = NULL WHERE ID_LINHA_PRODUCAO = 1"));
    const QString avisos = rejeitarEContinuar();
    EXPECT_TRUE(avisos.contains(QStringLiteral("Layout Informado(0)"))) << avisos.toStdString();
}

TEST_F(EtiquetaErroSemSaida, FilaDeImpressaoQueSumiu)
{
    cups.reset();
    const QString avisos = rejeitarEContinuar();
    EXPECT_TRUE(avisos.contains(QStringLiteral("Impressora Padrão não localizada !"))) << avisos.toStdString();
}

} // namespace
