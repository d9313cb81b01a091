// Every box the station records comes out of its label printer, in box order, with its own box
// number, net weight and dates; a label that does not come out (printer off, or out of paper) is
// reported as ERROR_9992 while the box stays recorded and the station goes on.
#include "EstacaoTeste.h"
#include "../dialogs/OperadorMensagens.h"
#include "TextosErro.h"
#include "VirtualLabelPrinter.h"

#include <QFile>
#include <QRegularExpression>

namespace {

using namespace std::chrono_literals;

// Fixture for a weighing station whose label printer is simulated on a loopback port. Tests
// compare what the printer received with the rows the station wrote to the database.
class EtiquetaCaixaTest : public EstacaoTeste {
protected:
    // The base set-up comes first because the parameter update needs its database. The printer is
    // started before its port is written into the parameter, and both happen before a test opens
    // the window. The update has no WHERE clause, so it changes every scale parameter row.
    void SetUp() override
    {
        EstacaoTeste::SetUp();
        operador = std::make_unique<OperadorMensagens>();
        impressora.start();
        executar(QStringLiteral("UPDATE ORBIS_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = 'tcp://127.0.0.1:%1'")
                     .arg(impressora.port()));
    }

    // Job files are indexed from 0 in the order the printer lists them. An index with no job
    // throws from at(), so tests wait for the job first; a file that cannot be opened gives an
    // empty string, which then fails the comparison.
    QString etiqueta(std::size_t indice) const
    {
        QFile arquivo(QString::fromStdString(impressora.jobs().at(indice).file.string()));
        return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString();
    }

    // Returns the first capture group of the pattern, or an empty string when the label has no
    // such text. A pattern therefore needs one group around the wanted value.
    static QString campo(const QString& zpl, const QString& padrao)
    {
        return QRegularExpression(padrao).match(zpl).captured(1);
    }

    // Must stay declared above the printer, whose initializer uses this folder's path. Members are
    // destroyed in reverse order, so the folder also outlives the printer that writes into it.
    QTemporaryDir trabalhos;
    devices::VirtualLabelPrinter impressora{trabalhos.path().toStdString()};
    // Closes every message the label job shows; made once the application exists.
    std::unique_ptr<OperadorMensagens> operador;
};

TEST_F(EtiquetaCaixaTest, tresCaixasTresEtiquetasNaOrdem)
{
    ligarBalanca(12.5);
    abrirJanela();
    janela->cbMonitorar->click();
    iniciar();
    // Entry ids are expected to follow on from this maximum, one per box. If it is 7, the three
    // boxes are entries 8, 9 and 10, and label i is compared with entry 8 + i.
    const int entradasAntes = consultar(QStringLiteral("SELECT MAX(ID_LOTE_ENTRADA) FROM ORBIS_PCP.LOTE_ENTRADA")).toInt();
    for (int pre : {10101, 10102, 10103})
        processarCaixa(codigoBarras(pre));
    ASSERT_TRUE(impressora.waitForJobs(3, 10s));
    // The wait above only makes sure the labels have come; the exact count also catches a box
    // printed twice.
    ASSERT_EQ(impressora.jobs().size(), 3u);

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString entrada = QString::number(entradasAntes + 1 + i);
        const QString zpl = etiqueta(std::size_t(i));
        EXPECT_EQ(campo(zpl, QStringLiteral("\\^FDCaixa (\\S+)\\^FS")),
                  consultar("SELECT NUMERO_CAIXA FROM ORBIS_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = " + entrada));
        EXPECT_EQ(campo(zpl, QStringLiteral("Peso líquido (\\S+) kg")).replace(u',', u'.').toDouble(),
                  consultar("SELECT PESO FROM ORBIS_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = " + entrada).toDouble());
        EXPECT_EQ(campo(zpl, QStringLiteral("Produção (\\S+) ")),
                  consultar("SELECT TO_CHAR(DATA_PRODUCAO, 'DD/MM/YYYY') FROM ORBIS_PCP.LOTE_ENTRADA "
                            "WHERE ID_LOTE_ENTRADA = " + entrada));
        EXPECT_EQ(campo(zpl, QStringLiteral("Validade (\\S+)\\^FS")),
                  consultar("SELECT TO_CHAR(DATA_VALIDADE, 'DD/MM/YYYY') FROM ORBIS_PCP.LOTE_ENTRADA "
                            "WHERE ID_LOTE_ENTRADA = " + entrada));
    }
    EXPECT_TRUE(operador->mensagens.isEmpty()) << operador->mensagens.join(u'\n').toStdString();
}

// A box whose number comes out empty (its company prints the factory code, and the line has none
// or one that is not a number) carries that number on its label too, even when what emptied it is
// gone by the time the label is printed: here the line's code is corrected as the entry is written.
TEST_F(EtiquetaCaixaTest, caixaSemNumeroImprimeONumeroDaEntrada)
{
    sessaoHost->executeNative("CREATE TRIGGER CORRIGE_FABRICA AFTER INSERT ON ORBIS_PCP__LOTE_ENTRADA "
                              "BEGIN UPDATE ORBIS_PCP__LINHA_PRODUCAO SET CODIGO_FABRICA = '7' "
                              "WHERE ID_LINHA_PRODUCAO = NEW.ID_LINHA_PRODUCAO; END");
    ligarBalanca(12.5);
    abrirJanela();
    janela->cbMonitorar->click();
    iniciar();

    struct Caso {
        const char* descricao;
        const char* codigoFabrica;
        int preEtiqueta;
    };
    const Caso casos[] = {
        {"a line without a factory code", "NULL", 10101},
        {"a factory code that is not a number", "'F7'", 10102},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        executar(QStringLiteral("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET CODIGO_FABRICA = %1 WHERE ID_LINHA_PRODUCAO = 1")
                     .arg(QString::fromLatin1(caso.codigoFabrica)));
        const std::size_t antes = impressora.jobs().size();
        processarCaixa(codigoBarras(caso.preEtiqueta));
        ASSERT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), kSucesso);
        ASSERT_TRUE(impressora.waitForJobs(antes + 1, 10s));
        const QString entrada = ultimaAuditoria(QStringLiteral("ID_LOTE_ENTRADA"));
        const QString zpl = etiqueta(antes);
        EXPECT_EQ(campo(zpl, QStringLiteral("\\^FDCaixa ([^^]*)\\^FS")),
                  consultar("SELECT NUMERO_CAIXA FROM ORBIS_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = " + entrada))
            << zpl.toStdString();
    }
}

TEST_F(EtiquetaCaixaTest, etiquetaQueNaoSaiEErro9992ECaixaFicaGravada)
{
    // The parameter still holds this printer's address, so the station tries to open a port where
    // nothing listens any more.
    impressora.stop();
    ligarBalanca(12.5);
    abrirJanela();
    janela->cbMonitorar->click();
    iniciar();
    const QString codigo = codigoBarras(10101);
    processarCaixa(codigo, 3);

    // The box's rows, oldest first: "<message start>/<entry or ->".
    QStringList linhas;
    // arg() replaces only the %1, and the percent signs around it stay as LIKE wildcards. The
    // search uses 20 characters from the second one on, so it does not depend on how the stored
    // reading begins or ends.
    const QString daCaixa = QStringLiteral("FROM ORBIS_PCP.PRODUCAO_AUTOMATICA WHERE STRING_PLC LIKE '%%1%'").arg(codigo.mid(1, 20));
    const int primeira = consultar("SELECT MIN(ID_PRODUCAO_AUTOMATICA) " + daCaixa).toInt();
    // The three rows are read by consecutive ids from the box's first one. Ten characters are
    // enough to tell them apart, since ERROR_9992 is exactly ten long, and NVL2 shows whether the
    // row points to a stock entry.
    for (int id = primeira; id < primeira + 3; ++id)
        linhas << consultar(QStringLiteral("SELECT SUBSTR(MENSAGEM_ERRO, 1, 10) || '/' || NVL2(ID_LOTE_ENTRADA, 'entrada', '-') "
                                           "FROM ORBIS_PCP.PRODUCAO_AUTOMATICA WHERE ID_PRODUCAO_AUTOMATICA = %1").arg(id));
    EXPECT_EQ(linhas, (QStringList{"Gerado Lot/entrada", "ERROR_9992/entrada", "ERROR_9992/entrada"}))
        << "the box's entry and success row stay; the label step's row, then the error path's";
    ASSERT_FALSE(operador->mensagens.isEmpty());
    EXPECT_TRUE(operador->mensagens.first().startsWith(QStringLiteral("Problemas ao abrir a porta tcp://127.0.0.1:")));

    processarCaixa(codigoBarras(10102), 3);
    EXPECT_EQ(status(), QStringLiteral("ERP Disponível - Aguardando...")) << "the station goes on";
    EXPECT_TRUE(dispositivo(QStringLiteral("Impressora")).contains(QStringLiteral(": perdido (")))
        << dispositivo(QStringLiteral("Impressora")).toStdString();

    // The printer back on at its address: the next box's label comes out, without a restart.
    QTemporaryDir pastaDeVolta;
    // The new printer takes the old one's port because the station's parameter is not changed. Its
    // own folder keeps its jobs apart from those of the stopped printer.
    devices::VirtualLabelPrinter deVolta(pastaDeVolta.path().toStdString(), {}, impressora.port());
    deVolta.start();
    processarCaixa(codigoBarras(10103));
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), kSucesso);
    ASSERT_TRUE(deVolta.waitForJobs(1, 10s));
    EXPECT_TRUE(aguardarDispositivo(QStringLiteral("Impressora"), QStringLiteral(": conectado · último dado ")));
}

// A printer that says it is out of paper is sent no label: the box's label is reported as not
// printed, and once paper is back the next box's label comes out.
TEST_F(EtiquetaCaixaTest, impressoraSemPapelNaoRecebeAEtiqueta)
{
    // Only the first flag is raised, the one the station later shows as the printer being out of
    // paper. The printer still accepts connections, unlike in the test with the printer stopped.
    impressora.setFlags({true, false, false});
    ligarBalanca(12.5);
    abrirJanela();
    janela->cbMonitorar->click();
    iniciar();
    EXPECT_TRUE(dispositivo(QStringLiteral("Impressora")).startsWith(QStringLiteral("Impressora tcp://127.0.0.1:")))
        << dispositivo(QStringLiteral("Impressora")).toStdString();
    processarCaixa(codigoBarras(10101), 3);
    EXPECT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")).left(10), QStringLiteral("ERROR_9992"));
    EXPECT_TRUE(impressora.jobs().empty());
    ASSERT_FALSE(operador->mensagens.isEmpty());
    // The operator sees which device is the problem, and why.
    const QString semPapel = dispositivo(QStringLiteral("Impressora"));
    EXPECT_TRUE(semPapel.contains(QStringLiteral(": perdido (")) && semPapel.contains(QStringLiteral("impressora sem papel)")))
        << semPapel.toStdString();

    // Empty flags clear the paper condition. No job was made before this point, so the next label
    // is job 0.
    impressora.setFlags({});
    processarCaixa(codigoBarras(10102));
    ASSERT_TRUE(impressora.waitForJobs(1, 10s));
    EXPECT_TRUE(etiqueta(0).contains(QStringLiteral("^XA")));
    EXPECT_TRUE(aguardarDispositivo(QStringLiteral("Impressora"), QStringLiteral(": conectado · último dado ")));
}

TEST_F(EtiquetaCaixaTest, layoutDoItemDoMaterialOuNenhum)
{
    // The fixed word Material marks labels made from this layout. Its SQL returns the box number
    // as CAIXA, the name used by the placeholder in the label text.
    executar(QStringLiteral("INSERT INTO ORBIS_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, NOVO_LAYOUT, ATIVO, SQL, "
                            "LAYOUT_ETIQUETA) VALUES (5, 'Material', 1, 1, 'SELECT :NUMERO_CAIXA CAIXA FROM DUAL', "
                            "'^XA^FDMaterial <<CAIXA>>^FS^XZ')"));
    executar(QStringLiteral("UPDATE ORBIS_MAT.MATERIAL SET ID_LAYOUT_EXP = 5 WHERE CODIGO_MATERIAL = 1"));
    ligarBalanca(12.5);
    abrirJanela();
    janela->cbMonitorar->click();
    iniciar();

    struct Caso {
        const char* descricao;
        QString mudanca;
        int preEtiqueta;
        int linhas;
        QString inicioDaEtiqueta; // empty: no label
    };
    // The cases build on each other and must keep this order: the item's layout removed in the
    // second is still missing in the third, where switching off layout 5 leaves nothing to print
    // with.
    const Caso casos[] = {
        {"the order item's layout", {}, 10101, 1, "^XA^CI28"},
        {"an item without a layout falls back to the material's",
         "UPDATE ORBIS_PCP.ITEM_TABELA_PCP SET ID_LAYOUT_EXP = NULL WHERE ID_TABELA_PCP = 1001", 10102, 1,
         "^XA^FDMaterial "},
        {"an inactive material layout gives none: ERROR_9992",
         "UPDATE ORBIS_VEN.LAYOUT_EXP SET ATIVO = 0 WHERE ID_LAYOUT_EXP = 5", 10103, 3, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        if (!caso.mudanca.isEmpty())
            executar(caso.mudanca);
        // The job count before the box is also the index of its label. With one label already
        // printed, the test waits for two jobs and reads index 1.
        const std::size_t antes = impressora.jobs().size();
        processarCaixa(codigoBarras(caso.preEtiqueta), caso.linhas);
        if (caso.inicioDaEtiqueta.isEmpty()) {
            EXPECT_EQ(impressora.jobs().size(), antes);
            EXPECT_EQ(ultimaAuditoria(QStringLiteral("MENSAGEM_ERRO")), TextosErro::ERROR_9992);
        } else {
            ASSERT_TRUE(impressora.waitForJobs(antes + 1, 10s));
            EXPECT_TRUE(etiqueta(antes).startsWith(caso.inicioDaEtiqueta)) << etiqueta(antes).left(40).toStdString();
        }
    }
    // Comparing the whole list shows that the two boxes with a layout raised no message and the
    // last one raised exactly one.
    EXPECT_EQ(operador->mensagens, QStringList{QStringLiteral("Verifique a existência do Layout Informado(0)!")});
}

} // namespace
