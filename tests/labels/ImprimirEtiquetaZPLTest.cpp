/*
 * Runs the template label routine end to end: rows go into a test database, the label travels over
 * TCP to a virtual printer on the loopback address, and the bytes that printer stored are compared
 * with the expected ZPL. The fixture seeds layout 10 and lot 500 and fills one TEtiqueta. A test
 * changes that label or the database and then, in all but one case, calls imprimir, which gathers
 * labels, error and recorded uses into a Resultado. The printer keeps its jobs for a whole test,
 * so imprimir looks only at those added since it was called.
 */
#include "DatabaseRegistry.h"
#include "EImpressora.h"
#include "EtiquetaBancoTeste.h"
#include "ImprimirEtiquetaZPL.h"
#include "TEtiqueta.h"
#include "VirtualLabelPrinter.h"
#include "VocabularioEtiqueta.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace std::chrono_literals;

// Layout 10 prints one label per row, up to three rows as :QUANTIDADE asks, each template
// telling its resolution apart; the production day comes from the box's entry.
const char* const kSqlLayout =
    "SELECT N, 'Picanha ' || N DESCRICAO, :PESO PESO, L.DATA_PRODUCAO PRODUCAO, :NUMERO_CAIXA CAIXA "
    "FROM (SELECT 1 N FROM DUAL UNION ALL SELECT 2 FROM DUAL UNION ALL SELECT 3 FROM DUAL), ORBIS_PCP.LOTE_ENTRADA L "
    "WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA AND N <= :QUANTIDADE ORDER BY N";

class ImprimirEtiquetaZPLTest : public EtiquetaBancoTeste {
protected:
    void SetUp() override
    {
        // The base goes first, since sessaoHost is used right after it. Each template carries 203,
        // 300 or 600 in its text, so a printed label shows which column it came from.
        EtiquetaBancoTeste::SetUp();
        sessaoHost->execute(
            "INSERT INTO ORBIS_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, NOVO_LAYOUT, SQL, LAYOUT_ETIQUETA, "
            "LAYOUT_ETIQUETA_300DPI, LAYOUT_ETIQUETA_600DPI) VALUES (10, 'Caixa', 1, :sql, "
            "'^XA^FD203 <<N>> <<DESCRICAO>> <<PESO>> <<PRODUCAO>> <<CAIXA>>^FS^XZ', "
            "'^XA^FD300 <<N>> <<CAIXA>>^FS^XZ', '^XA^FD600 <<N>> <<UNICODE CAIXA>>^FS^XZ')",
            {{"sql", oracle::Value::text(kSqlLayout)}});
        // 46371 counts days from 30/12/1899 and gives 15/12/2026. Without a fraction it is
        // midnight, and the label then shows the day with no time.
        sessaoHost->execute("INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, DATA_PRODUCAO) VALUES (500, :dia)",
                            {{"dia", oracle::Value::date(46371)}});
        impressora.start();
        etiqueta.idLoteEntrada = TVariant(500.0);
        etiqueta.pesoLiquido = 12.5;
        etiqueta.numeroCaixa = QStringLiteral("000123");
        etiqueta.qtdPC = 1;
    }

    // erro stays unset when the call returned normally, which tells a success with no labels from
    // a failure. The labels are raw bytes, so encoding and line ending are compared too.
    struct Resultado {
        std::vector<QByteArray> etiquetas;
        std::optional<QString> erro;
        int usos = 0;
    };

    // Prints layout `id` through the virtual printer with the parameters the layout's own query
    // declares; the labels that arrived, the error raised and the times the layout's use was
    // recorded.
    Resultado imprimir(double id = 10, const QString& resolucao = {}, const QString& sqlLabel = {})
    {
        Resultado resultado;
        // Jobs pile up in the printer during a test; this count lets the loop below take only the
        // new ones. The log is cleared likewise, so that usos covers this call alone.
        const std::size_t antes = impressora.jobs().size();
        comandos.limpar();
        // Built from kSqlLayout whatever id or sqlLabel is given. A replacing query that declares
        // :CODIGO_PRODUTO, which kSqlLayout lacks, therefore finds no such parameter.
        const auto parametros = MontarParametrosEtiqueta(etiqueta, QString::fromUtf8(kSqlLayout), {});
        try {
            // True is expected even when the query gives no row. An exception other than the two
            // caught below leaves the function and fails the test.
            EXPECT_TRUE(ImprimirEtiquetaZPL(*parametros, porta(), sqlLabel, id, resolucao));
        } catch (const EImpressora& erro) {
            resultado.erro = erro.message();
        } catch (const EDatabaseError& erro) {
            resultado.erro = erro.message();
        }
        for (const TStatementLogEntry& comando : comandos.entradas())
            resultado.usos += comando.sql.contains(QStringLiteral("setar_data_utilizacao"), Qt::CaseInsensitive);
        // Labels arrive independently of the routine's return, so the recorded uses give the
        // number to wait for: 1 earlier job and 3 uses make it wait for 4. With no use recorded
        // the target is already met.
        impressora.waitForJobs(antes + std::size_t(resultado.usos), 5s);
        const std::vector<devices::PrintedJob> recebidos = impressora.jobs();
        for (std::size_t i = antes; i < recebidos.size(); ++i) {
            const devices::PrintedJob& trabalho = recebidos[i];
            QFile arquivo(QString::fromStdString(trabalho.file.string()));
            EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
            resultado.etiquetas.push_back(arquivo.readAll());
        }
        return resultado;
    }

    QString porta() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.port()); }

    void resolucaoDaEstacao(const char* valor)
    {
        // An UPDATE changes the rows that exist and adds none. A null valor stores NULL, which is
        // an error when printing, unlike a missing row, which means 203 dpi.
        sessaoHost->execute("UPDATE ORBIS_PCP.PARAMETRO_BALANCA SET RESOLUCAO_IMPRESSORA_ZEBRA = :r",
                            {{"r", valor ? oracle::Value::text(valor) : oracle::Value::null()}});
    }

    // Declared before impressora, whose initializer uses its path. Destruction runs in reverse, so
    // the printer goes before its directory is removed.
    QTemporaryDir trabalhos;
    devices::VirtualLabelPrinter impressora{trabalhos.path().toStdString()};
    TEtiqueta etiqueta;
};

// qtdPC reaches the query as :QUANTIDADE, so N <= 0 gives no row and N <= 3 gives three, each row
// being one label and one recorded use.
TEST_F(ImprimirEtiquetaZPLTest, umaEtiquetaPorLinhaComODiaEOPesoComoTexto)
{
    struct Caso {
        const char* descricao;
        qint32 linhas;
        std::vector<QByteArray> esperadas;
    };
    const Caso casos[] = {
        {"no row prints nothing and succeeds", 0, {}},
        {"one row", 1, {"^XA^FD203 1 Picanha 1 12,5 15/12/2026 000123^FS^XZ\r\n"}},
        {"three rows, three labels",
         3,
         {"^XA^FD203 1 Picanha 1 12,5 15/12/2026 000123^FS^XZ\r\n",
          "^XA^FD203 2 Picanha 2 12,5 15/12/2026 000123^FS^XZ\r\n",
          "^XA^FD203 3 Picanha 3 12,5 15/12/2026 000123^FS^XZ\r\n"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        etiqueta.qtdPC = caso.linhas;
        const Resultado resultado = imprimir();
        EXPECT_EQ(resultado.erro, std::nullopt);
        EXPECT_EQ(resultado.etiquetas, caso.esperadas);
        EXPECT_EQ(resultado.usos, caso.linhas) << "the layout's use recorded once per label";
    }
    // The log shows only that the call was made; this reads the column to see that a date was
    // written.
    EXPECT_FALSE(sessaoHost->queryValue("SELECT DATA_UTILIZACAO FROM ORBIS_VEN.LAYOUT_EXP").isNull());

    // Half a day added to an Oracle date is twelve hours, so midnight becomes 12:00:00. qtdPC then
    // goes back to 1, as the last case left it at 3.
    sessaoHost->execute("UPDATE ORBIS_PCP.LOTE_ENTRADA SET DATA_PRODUCAO = DATA_PRODUCAO + 0.5");
    etiqueta.qtdPC = 1;
    EXPECT_EQ(imprimir().etiquetas,
              std::vector<QByteArray>{"^XA^FD203 1 Picanha 1 12,5 15/12/2026 12:00:00 000123^FS^XZ\r\n"})
        << "the time shows when it is not midnight";
}

// The job's query replaces the layout's only when it says something: a blank one is none given.
TEST_F(ImprimirEtiquetaZPLTest, consultaDoTrabalhoEmBrancoUsaADoLayout)
{
    const QByteArray doLayout = "^XA^FD203 1 Picanha 1 12,5 15/12/2026 000123^FS^XZ\r\n";
    struct Caso {
        const char* descricao;
        QString sqlLabel;
        QByteArray esperada;
    };
    // The replacing query returns only N and DESCRICAO. A placeholder with no matching column
    // stays in the label as written, hence <<PESO>>, <<PRODUCAO>> and <<CAIXA>> in the last case.
    const Caso casos[] = {
        {"spaces", QStringLiteral("   "), doLayout},
        {"line breaks and tabs", QStringLiteral(" \r\n\t "), doLayout},
        {"a query between blanks replaces the layout's",
         QStringLiteral("  SELECT 7 N, 'Fraldinha' DESCRICAO FROM DUAL\r\n"),
         "^XA^FD203 7 Fraldinha <<PESO>> <<PRODUCAO>> <<CAIXA>>^FS^XZ\r\n"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        const Resultado resultado = imprimir(10, QStringLiteral("1"), caso.sqlLabel);
        EXPECT_EQ(resultado.erro, std::nullopt);
        EXPECT_EQ(resultado.etiquetas, std::vector<QByteArray>{caso.esperada});
    }
}

TEST_F(ImprimirEtiquetaZPLTest, resolucaoDaImpressoraEscolheOModelo)
{
    struct Caso {
        const char* descricao;
        const char* argumento;
        std::optional<const char*> daEstacao; // nullopt: no row for the workstation
        QByteArray esperada;
    };
    // The first case sets the two sources against each other, 2 against 3, so a 300 label can only
    // come from the argument.
    const Caso casos[] = {
        {"the argument wins", "2", "3", "^XA^FD300 1 000123^FS^XZ\r\n"},
        // "000123" read as hexadecimal: the code unit 0x0100, the odd byte dropped.
        {"the workstation's when the argument is empty", "", "3", "^XA^FD600 1 \xc4\x80^FS^XZ\r\n"},
        {"no row for the workstation: 203 dpi", "", std::nullopt, "^XA^FD203 1 Picanha 1 12,5 15/12/2026 000123^FS^XZ\r\n"},
        {"1 from the workstation", "", "1", "^XA^FD203 1 Picanha 1 12,5 15/12/2026 000123^FS^XZ\r\n"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // Clears what the previous case inserted, so that the case without daEstacao really has no
        // row.
        sessaoHost->execute("DELETE FROM ORBIS_PCP.PARAMETRO_BALANCA");
        if (caso.daEstacao)
            sessaoHost->execute("INSERT INTO ORBIS_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, "
                                "ESTACAO, RESOLUCAO_IMPRESSORA_ZEBRA) VALUES (77, 1, 'Estacao01', :r)",
                                {{"r", oracle::Value::text(*caso.daEstacao)}});
        const Resultado resultado = imprimir(10, QString::fromLatin1(caso.argumento));
        EXPECT_EQ(resultado.erro, std::nullopt);
        // back() on an empty vector is undefined, so an empty result must stop the test here.
        ASSERT_FALSE(resultado.etiquetas.empty());
        EXPECT_EQ(resultado.etiquetas.back(), caso.esperada);
    }
}

TEST_F(ImprimirEtiquetaZPLTest, falhasDizemOQueVerificarENaoImprimemNada)
{
    // Layout 11 has a template but a query of spaces, 12 a query but no template, and 13 has both
    // but NOVO_LAYOUT 0, which must make it count as not found.
    sessaoHost->execute("INSERT INTO ORBIS_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, NOVO_LAYOUT, SQL, LAYOUT_ETIQUETA) "
                        "VALUES (11, 'Sem SQL', 1, '   ', '^XA^XZ')");
    sessaoHost->execute("INSERT INTO ORBIS_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, NOVO_LAYOUT, SQL) "
                        "VALUES (12, 'Sem modelos', 1, 'SELECT 1 N FROM DUAL')");
    sessaoHost->execute("INSERT INTO ORBIS_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, NOVO_LAYOUT, SQL, LAYOUT_ETIQUETA) "
                        "VALUES (13, 'Campos fixos', 0, 'SELECT 1 N FROM DUAL', '^XA^XZ')");

    struct Caso {
        const char* descricao;
        double layout;
        const char* resolucao;
        QString sqlLabel;
        QString erro;
    };
    const Caso casos[] = {
        {"unknown layout", 99, "1", {}, "Layout Etiqueta (99) não localizado. Por favor verifique."},
        {"a fixed-field layout is no template", 13, "1", {}, "Layout Etiqueta (13) não localizado. Por favor verifique."},
        {"blank query", 11, "1", {}, "O campo Comando SQL do Layout Etiqueta (11) está vazio. Por favor verifique."},
        {"no 203 dpi template", 12, "1", {}, "O campo Código ZPL 203 dpi do Layout Etiqueta (12) está vazio. Por favor verifique."},
        {"no 300 dpi template", 12, "2", {}, "O campo Código ZPL 300 dpi do Layout Etiqueta (12) está vazio. Por favor verifique."},
        {"no 600 dpi template", 12, "3", {}, "O campo Código ZPL 600 dpi do Layout Etiqueta (12) está vazio. Por favor verifique."},
        {"a resolution the printers do not have", 10, "4", {},
         "Resolução da impressora Zebra \"4\" da estação inválida para o Layout Etiqueta (10): informe 1 (203 dpi), "
         "2 (300 dpi) ou 3 (600 dpi). Por favor verifique."},
        {"a parameter outside the routine", 10, "1", "SELECT :Foo N FROM DUAL",
         "Parâmetro (Foo) informado no SQL do Layout de Etiqueta (10) não previsto na Rotina de Impressão"},
        {"a replacing query declaring what the layout's own does not", 10, "1", "SELECT :CODIGO_PRODUTO N FROM DUAL",
         "Parâmetro (CODIGO_PRODUTO) informado no SQL do Layout de Etiqueta (10) não previsto na Rotina de Impressão"},
        {"a label query the database refuses", 10, "1", "SELECT N FROM TABELA_QUE_NAO_EXISTE",
         "ORA-00942: table or view does not exist"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        const Resultado resultado = imprimir(caso.layout, QString::fromLatin1(caso.resolucao), caso.sqlLabel);
        ASSERT_TRUE(resultado.erro);
        // Only the start is compared, so text that the database adds after its ORA message does
        // not matter.
        EXPECT_TRUE(resultado.erro->startsWith(caso.erro)) << resultado.erro->toStdString();
        EXPECT_EQ(resultado.usos, 0);
    }
    // One check after the loop covers the cases together, because the printer keeps the jobs of
    // the whole test.
    EXPECT_TRUE(impressora.jobs().empty());
}

TEST_F(ImprimirEtiquetaZPLTest, resolucaoDaEstacaoInvalidaOuNulaEErroENaoEtiquetaVazia)
{
    for (const char* valor : {"", "5", "0"}) {
        // The empty string is turned into NULL, and the message then quotes an empty value; 5 and
        // 0 are stored and quoted as they are.
        resolucaoDaEstacao(*valor ? valor : nullptr);
        const Resultado resultado = imprimir();
        ASSERT_TRUE(resultado.erro) << valor;
        EXPECT_EQ(*resultado.erro, QStringLiteral("Resolução da impressora Zebra \"%1\" da estação inválida para o Layout "
                                                  "Etiqueta (10): informe 1 (203 dpi), 2 (300 dpi) ou 3 (600 dpi). "
                                                  "Por favor verifique.")
                                       .arg(QString::fromLatin1(valor)));
        EXPECT_EQ(resultado.usos, 0) << "a label that was not printed is not recorded as printed";
    }
    EXPECT_TRUE(impressora.jobs().empty());
}

TEST_F(ImprimirEtiquetaZPLTest, valorQueNaoSeVinculaAoTipo)
{
    // Skips imprimir to hand over text declared as ftFloat. The list says CLIENTE and the query
    // :cliente, so names must match in any letter case; the message quotes the query's spelling,
    // and 6 is the ordinal of ftFloat.
    TParametrosEtiquetaList parametros;
    parametros.Add(QStringLiteral("CLIENTE"), TVariant(QStringLiteral("abc")), TFieldType::ftFloat);
    try {
        ImprimirEtiquetaZPL(parametros, porta(), QStringLiteral("SELECT :cliente N FROM DUAL"), 10, QStringLiteral("1"));
        ADD_FAILURE() << "no error";
    } catch (const EImpressora& erro) {
        EXPECT_EQ(erro.message(), QStringLiteral("Atenção Problemas no parâmetro cliente com valor abc e tipo de dados 6"));
    }
}

TEST_F(ImprimirEtiquetaZPLTest, impressoraQueRecusaAConexaoInterrompeAntesDeRegistrarOUso)
{
    // With two rows asked for, the refused connection must end the call at the first label,
    // leaving 0 uses rather than 1 or 2.
    etiqueta.qtdPC = 2;
    impressora.stop();
    const Resultado resultado = imprimir();
    ASSERT_TRUE(resultado.erro);
    EXPECT_EQ(*resultado.erro, QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(porta()));
    EXPECT_EQ(resultado.usos, 0);
}

} // namespace
