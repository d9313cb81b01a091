// A label job with every optional stage on the demo plant: a box of Picanha of order 1001 on line
// 1, validated against its order item, recorded with its audit row, its pieces from yesterday's
// slaughter lots and a place on Picanha's shelves, labelled from the plant's box layout by a
// virtual network label printer; and a box the validation refuses, of which nothing is written.
#include "../database/BancoOrbisTeste.h"
#include "../dialogs/OperadorMensagens.h"
#include "../peripherals/AplicacaoTeste.h"
#include "TGeraEtiquetaTesteira.h"
#include "VirtualLabelPrinter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using oracle::Value;

// SetUp fills a label request that passes validation with the optional stages switched on. Each
// test changes one field, runs the job through executar, and then checks three places: the
// operator's messages, the database rows through sessaoHost, and the files the virtual printer
// stored.
class EtapasPlantaDemoTest : public BancoOrbisTeste {
protected:
    static void SetUpTestSuite() { AplicacaoTeste(); }

    void SetUp() override
    {
        // Comes first because the steps below already use the session and the module of the base
        // fixture.
        BancoOrbisTeste::SetUp();
        // The environment belongs to the whole process, so the previous value is kept for TearDown
        // to put back for later tests.
        clientNameAnterior_ = qgetenv("ClientName");
        qputenv("ClientName", "estacao01");
        orbis::loadDemoPlant(*sessaoHost, {});
        modulo->SetEmpresa(1);
        // Started before the label's port address is built below from port().
        impressora.start();

        TEtiqueta& e = etiqueta;
        e.imprimeTesteira = true;
        e.idLayoutImpressao = 1;
        e.portaImpressora = QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.port());
        e.idLinhaProducao = 1;
        e.codigoEmpresa = TVariant(1.0);
        e.idIdioma = TVariant(14.0);
        e.sequencialProduto = 1;
        e.codigoProduto = QStringLiteral("100001");
        e.unidadeMedidaProduto = QStringLiteral("P");
        e.idTabelaPcp = TVariant(1001.0);
        e.idItemTabelaPcp = TVariant(11.0);
        e.numeroLote = 1;
        e.idParametroLote = 1;
        // Matches the slaughter lots below, 3 pieces from lot 801 and 2 from lot 802, and lies
        // within the limits of 2 and 10.
        e.qtdPC = 5;
        // As the station fills a box weighed at 12.5 kg: the gross weight is the net weight plus
        // the added packaging tare (none for this box), the tare is the label's.
        e.pesoLiquido = 12;
        e.pesoBruto = 12;
        e.tara = 0.5;
        e.dataProducao = sessaoHost->queryValue("SELECT TRUNC(SYSDATE) FROM DUAL").asDouble();
        e.dataImpressa = e.dataProducao;
        e.dataValidade = e.dataProducao + 30;
        e.tipoMovimento = 1;
        e.especieMovimento = QStringLiteral("PRD");
        e.nomeTerminal = QStringLiteral("ESTACAO01");
        e.PreEtiquetaID = 10102;
        e.PreEtiquetaQtdePecas = 5;
        e.PreEtiquetasLeitura = QStringLiteral("0001000010000010102R10050");
        e.geraLoteEntrada = true;
        e.geraProducaoAutomatica = true;
        e.atualizaLoteAbate = 1;
        e.listaLoteAbate = std::make_shared<TListaLoteAbate>();
        // The list owns each lot through a unique_ptr and is itself shared, so copies of the
        // label's pointer refer to the same lots.
        e.listaLoteAbate->push_back({QStringLiteral("Lote 1"), std::make_unique<TLoteAbate>(TLoteAbate{TVariant(801.0), TVariant(3.0)})});
        e.listaLoteAbate->push_back({QStringLiteral("Lote 2"), std::make_unique<TLoteAbate>(TLoteAbate{TVariant(802.0), TVariant(2.0)})});
        e.atualizaPrateleira = true;
        e.tipoPrateleira = QStringLiteral("P");
        e.validaTesteira = true;
        e.validaTara = true;
        e.validaPeso = true;
        e.validaQtdMinima = true;
        e.qtdPcMinima = 2;
        e.validaQtdMaxima = true;
        e.qtdPcMaxima = 10;
        e.validaIdiomaProduto = true;
        // With the limits below, the net weight of 12 kg fits between 8 and 20, so a test can
        // provoke a refusal by changing the weight alone.
        e.validaPesoMinimoMaximo = true;
        e.pesoMinimo = 8;
        e.pesoMaximo = 20;
        e.validarDataValidade = true;
    }

    void TearDown() override
    {
        qputenv("ClientName", clientNameAnterior_);
        BancoOrbisTeste::TearDown();
    }

    // Runs the job to its end and returns false if it has not finished within 60 seconds. The
    // label thread works while this thread keeps processing events, so that calls queued to it can
    // run; only sleeping here would leave them pending. True means the job ended, not that a label
    // was printed.
    bool executar()
    {
        const auto conclusao = TGeraEtiquetaTesteira::CriarEtq(etiqueta, false);
        const QDeadlineTimer prazo(60000);
        while (!conclusao->FprocessoTerminado && !prazo.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        return conclusao->FprocessoTerminado;
    }

    // Returns the first column of each row as text, in query order; queries that need several
    // values join them with || into one string.
    std::vector<std::string> linhas(const std::string& sql)
    {
        std::vector<std::string> resultado;
        oracle::Cursor c = sessaoHost->query(sql);
        while (c.next())
            resultado.push_back(c.value(0).asText());
        return resultado;
    }

    // Text of the label stored for the job at this index, counted from 0. The job must already
    // have arrived, so callers wait for it first. A file that cannot be opened gives an empty
    // string, which fails the contains checks.
    QString rotulo(std::size_t indice) const
    {
        QFile arquivo(QString::fromStdString(impressora.jobs().at(indice).file.string()));
        return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString();
    }

    // Declared before the printer that stores its jobs there, so it is created earlier and removed
    // later.
    QTemporaryDir pastaRotulos;
    devices::VirtualLabelPrinter impressora{pastaRotulos.path().toStdString()};
    TEtiqueta etiqueta;
    OperadorMensagens operador;

private:
    QByteArray clientNameAnterior_;
};

TEST_F(EtapasPlantaDemoTest, caixaRegistradaComLotesDeAbatePrateleiraEEtiqueta)
{
    etiqueta.qtdEtiquetas = 2;
    // The plant comes with entries of its own; the highest id before the run separates them from
    // the two this job adds.
    const std::string antes = std::to_string(sessaoHost->queryValue("SELECT MAX(ID_LOTE_ENTRADA) FROM ORBIS_PCP.LOTE_ENTRADA").asInteger());
    ASSERT_TRUE(executar());

    EXPECT_TRUE(operador.mensagens.isEmpty()) << operador.mensagens.join(u'\n').toStdString();
    const std::vector<std::string> caixas = linhas(
        "SELECT NUMERO_CAIXA FROM ORBIS_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA > " + antes +
        " AND NOME_TERMINAL = 'ESTACAO01' AND ID_TABELA_PCP = 1001 AND SEQUENCIAL_PRODUTO = 1 AND PRODUCAO = 1 "
        "ORDER BY ID_LOTE_ENTRADA");
    // Stops the test here on a wrong count, since caixas[0] and caixas[1] are used below.
    ASSERT_EQ(caixas.size(), 2u);
    // The query is not limited to the new entries, so it also shows that no other entry has
    // slaughter lot rows.
    EXPECT_EQ(linhas("SELECT L.NUMERO_CAIXA || ' ' || A.ID_LOTE_ABATE || '=' || A.QUANTIDADE_PECA "
                     "FROM ORBIS_PCP.LOTE_ENTRADA_LOTE_ABATE A JOIN ORBIS_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = A.ID_LOTE_ENTRADA "
                     "ORDER BY A.ID_LOTE_ABATE"),
              (std::vector<std::string>{caixas[0] + " 801=3", caixas[0] + " 802=2"}))
        << "the first copy's box only";
    // One position per copy, in order: the first box takes 11 and the second 12.
    EXPECT_EQ(linhas("SELECT I.ID_ITEM_PRATELEIRA || ' ' || L.NUMERO_CAIXA FROM ORBIS_PCP.ITEM_PRATELEIRA I "
                     "JOIN ORBIS_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = I.ID_LOTE_ENTRADA ORDER BY I.ID_ITEM_PRATELEIRA"),
              (std::vector<std::string>{"11 " + caixas[0], "12 " + caixas[1]}));
    // One identical row per copy. The text is the label reading, then the pieces in two digits (5
    // gives 05), then the net weight in grams (12 kg gives 12000g).
    EXPECT_EQ(linhas("SELECT STRING_PLC FROM ORBIS_PCP.PRODUCAO_AUTOMATICA "
                     "WHERE MENSAGEM_ERRO = 'Gerado Lote Entrada (Saída de Produção)'"),
              (std::vector<std::string>(2, "0001000010000010102R10050%05%12000g")));
    // The printer receives over the network on its own time, so the end of the job does not mean
    // both files are there yet.
    ASSERT_TRUE(impressora.waitForJobs(2, std::chrono::seconds(10)));
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(rotulo(i).contains(QString::fromStdString(caixas[i]))) << rotulo(i).toStdString();
        // The printed gross weight includes the tare: 12 kg plus 0.5 kg gives 12,500, with a
        // decimal comma.
        EXPECT_TRUE(rotulo(i).contains(QStringLiteral("Peso bruto 12,500 kg   Tara 0,500 kg"))) << rotulo(i).toStdString();
    }
}

// Too heavy for the item's 8 to 20 kg: the operator is told, no entry, lot, shelf or audit row is
// written, and no label comes out.
TEST_F(EtapasPlantaDemoTest, caixaRecusadaPelaValidacaoNaoGravaNada)
{
    // Half a kilo over the maximum of 20. The gross weight stays at 12, within the limits, so it
    // is the net weight that causes the refusal.
    etiqueta.pesoLiquido = 20.5;
    // These two tables may already hold rows from the plant, so they are compared with their
    // counts before the run; the lot and shelf tables are expected to be empty of boxes.
    const std::int64_t entradas = sessaoHost->queryValue("SELECT COUNT(*) FROM ORBIS_PCP.LOTE_ENTRADA").asInteger();
    const std::int64_t auditoria = sessaoHost->queryValue("SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA").asInteger();
    ASSERT_TRUE(executar());

    // Comparing the whole list also proves that the refusal is told once and that no second
    // message follows.
    EXPECT_EQ(operador.mensagens, QStringList{QStringLiteral("Peso inválido!\rDeve estar entre 8,000 Kg e 20,000 Kg")});
    EXPECT_EQ(sessaoHost->queryValue("SELECT COUNT(*) FROM ORBIS_PCP.LOTE_ENTRADA").asInteger(), entradas);
    EXPECT_EQ(sessaoHost->queryValue("SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA").asInteger(), auditoria);
    EXPECT_EQ(sessaoHost->queryValue("SELECT COUNT(*) FROM ORBIS_PCP.LOTE_ENTRADA_LOTE_ABATE").asInteger(), 0);
    EXPECT_EQ(sessaoHost->queryValue("SELECT COUNT(*) FROM ORBIS_PCP.ITEM_PRATELEIRA WHERE ID_LOTE_ENTRADA IS NOT NULL").asInteger(), 0);
    EXPECT_TRUE(impressora.jobs().empty());
}

} // namespace
