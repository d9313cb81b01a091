// A box the demo's station recorded, labelled from the demo plant's box label layout three ways:
// by the station itself on its network label printer's raw port, and again from the box's entry
// as a raw job to the "GENERIC" print queue and as a label file handed to the current printer's
// queue. Each time the
// printer receives the box's product, net weight and box number, and the gross weight and tare
// the station's grid shows for the box.
#include "AplicacaoProcessos.h"
#include "BoxLabels.h"
#include "CupsPrivado.h"
#include "ImpressoraAtual.h"
#include "OrbisDatabase.h"
#include "Session.h"
#include "Spooler.h"
#include "VirtualLabelPrinter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

QByteArray lerArquivo(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

QByteArray trabalho(const devices::VirtualLabelPrinter& impressora, std::size_t numero)
{
    if (!impressora.waitForJobs(numero, 30s))
        return {};
    return lerArquivo(QString::fromStdString(impressora.jobs().at(numero - 1).file.string()));
}

class EtiquetasDaDemoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { garantirAplicacao(); }

    QString arquivo(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }

    // What a label of the box must show, as the layout's query formats it.
    struct Caixa {
        QByteArray produto;
        QByteArray pesoLiquido;
        QByteArray numero;
        QByteArray pesoBruto;
        QByteArray tara;
    };

    static void conferir(const QByteArray& zpl, const Caixa& caixa)
    {
        EXPECT_TRUE(zpl.startsWith("^XA")) << zpl.toStdString();
        EXPECT_TRUE(zpl.contains("Produto " + caixa.produto)) << zpl.toStdString();
        EXPECT_TRUE(zpl.contains("Peso líquido " + caixa.pesoLiquido + " kg")) << zpl.toStdString();
        EXPECT_TRUE(zpl.contains("Caixa " + caixa.numero)) << zpl.toStdString();
        EXPECT_TRUE(zpl.contains("Peso bruto " + caixa.pesoBruto + " kg   Tara " + caixa.tara + " kg")) << zpl.toStdString();
    }

    QTemporaryDir pasta;
};

TEST_F(EtiquetasDaDemoTest, caixaGravadaImpressaNaRedeNaFilaGenericaEPorArquivo)
{
    QProcess demo;
    demo.start(QStringLiteral(PA_DEMO_PROGRAM), {QStringLiteral("--headless"), QStringLiteral("--boxes"), QStringLiteral("1"),
                                                QStringLiteral("--second-station"), QStringLiteral("0"),
                                                QStringLiteral("--database"), arquivo("station.db")});
    ASSERT_TRUE(demo.waitForFinished(240000)) << "the demo did not end";
    const QString saida = QString::fromUtf8(demo.readAllStandardOutput());
    ASSERT_EQ(demo.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("labels printed: 1"))) << saida.toStdString();

    // The box of the run: the plant's history has recorded boxes of its own. Its gross weight and
    // tare as the grid shows them (its product has no production tare of its own).
    auto sessao = orbis::openOrbisDatabase(arquivo("station.db").toStdString(), "ORBIS", false);
    auto linha = sessao->query(
        "SELECT P.CODIGO_PRODUTO, TO_CHAR(L.PESO, 'FM999990D000'), L.NUMERO_CAIXA, A.ID_PRODUCAO_AUTOMATICA, "
        "TO_CHAR(L.PESO + L.TARA_TOTAL, 'FM999990D000'), TO_CHAR(L.TARA_TOTAL, 'FM999990D000'), A.STRING_PLC "
        "FROM ORBIS_PCP.PRODUCAO_AUTOMATICA A JOIN ORBIS_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = A.ID_LOTE_ENTRADA "
        "JOIN ORBIS_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO "
        "ORDER BY A.ID_PRODUCAO_AUTOMATICA DESC");
    ASSERT_TRUE(linha.next()) << "the demo recorded no box";
    const Caixa caixa{QByteArray::fromStdString(linha.value(0).asText()),
                      QByteArray::fromStdString(linha.value(1).asText()),
                      QByteArray::fromStdString(linha.value(2).asText()),
                      QByteArray::fromStdString(linha.value(4).asText()),
                      QByteArray::fromStdString(linha.value(5).asText())};
    const std::int64_t anterior = linha.value(3).asInteger() - 1;
    ASSERT_TRUE(QString::fromStdString(linha.value(6).asText()).endsWith(QStringLiteral("12500g")))
        << "a box weighed at 12.5 kg: " << linha.value(6).asText();
    EXPECT_EQ(caixa.pesoBruto + " / " + caixa.tara, "12.500 / 0.500");
    linha.close();

    const QStringList rotulos = QDir(arquivo("labels")).entryList(QDir::Files);
    ASSERT_EQ(rotulos, QStringList{QStringLiteral("job-0001.zpl")}) << "the station's network printer";
    conferir(lerArquivo(arquivo("labels/job-0001.zpl")), caixa);
    EXPECT_TRUE(saida.contains("label of box " + QString::fromLatin1(caixa.numero) + ": job-0001.zpl"))
        << saida.toStdString();

    devices::VirtualLabelPrinter generica((pasta.path() + QStringLiteral("/generica")).toStdString());
    generica.start();
    CupsPrivado cups;
    cups.adicionarFila(QStringLiteral("Generic_Text_Only"), generica.port(), QStringLiteral("Generic / Text Only"));
    cups.definirPadrao(QStringLiteral("Generic_Text_Only"));

    EXPECT_EQ(printRecordedBoxLabels(*sessao, anterior, QStringLiteral("GENERIC")),
              QStringList{"box " + QString::fromLatin1(caixa.numero) + ": label of layout 1 printed"});
    const QByteArray crua = trabalho(generica, 1);
    conferir(crua, caixa);
    EXPECT_FALSE(crua.endsWith("\r\n")) << "a raw queue job is the filled template as it is";

    const QString etiqueta = arquivo("etiqueta.zpl");
    printRecordedBoxLabels(*sessao, anterior, etiqueta);
    QStringList avisos;
    EXPECT_EQ(ImprimirArquivoSpooler(etiqueta, QString(), [&](const QString& m) { avisos << m; }), 0);
    EXPECT_EQ(avisos, QStringList());
    const QByteArray doArquivo = trabalho(generica, 2);
    EXPECT_EQ(doArquivo, lerArquivo(etiqueta)) << "the spooler keeps the file's bytes, line breaks included";
    conferir(doArquivo, caixa);
}

} // namespace
