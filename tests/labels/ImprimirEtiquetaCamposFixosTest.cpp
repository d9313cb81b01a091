/*
 * Prints labels whose layout is stored as records and fields in the database, and checks what
 * reaches the port, which messages are shown and what is undone. The fixture stores layout 20,
 * production entry 900 and a ready job; a test changes the fields or the job, calls
 * ImprimirEtiqueta and then reads the port file, the collected messages, the cancelled entries and
 * the layout's date of use. The port is a file in a temporary folder, and TMPDIR is redirected so
 * that leftover label files can be seen. The job, the messages and the database rows outlive a
 * single print, so tests that loop over cases reset what they compare.
 */
#include "DatabaseRegistry.h"
#include "EtiquetaBancoTeste.h"
#include "ImprimirEtiqueta.h"
#include "TrabalhoEtiqueta.h"
#include "VirtualLabelPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using oracle::Value;

// Layout 20 reads one row per requested piece (:QUANTIDADE, up to two) unless the box is 'SEM'.
const char* const kSqlLayout =
    "SELECT N, :PESO PESO, :NUMERO_CAIXA CAIXA, :DATA_PRODUCAO PRODUCAO, 'Picanha' DESCRICAO, '4100' TEXTO_HEX "
    "FROM (SELECT 1 N FROM DUAL UNION ALL SELECT 2 FROM DUAL) WHERE N <= :QUANTIDADE ORDER BY N";

// The messages break their lines with a lone carriage return, without a line feed, so the expected
// texts must do the same.
const QString kCR = QStringLiteral("\r");

// One call of the job's message callback, kept whole so that text, source number and error sound
// are compared together and in the order shown.
struct Mensagem {
    QString texto;
    qint32 fonte;
    bool somErro;

    bool operator==(const Mensagem&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Mensagem; without it a failed comparison would print raw bytes instead of the text.
void PrintTo(const Mensagem& m, std::ostream* os)
{
    *os << '{' << m.texto.toStdString() << ", " << m.fonte << ", " << m.somErro << '}';
}

// A field of layout 20; its record's ORDEM is `registro`, and the record is fixed when fixo is 1.
struct Campo {
    int registro;
    int fixo;
    // C writes conteudo itself, V writes the query column that conteudo names, and U writes a
    // column holding hexadecimal text: the '4100' of the layout's query is printed as A, low byte
    // first.
    const char* tipo;
    const char* conteudo;
    const char* formato = nullptr;
    // Left out it is stored as 0, while nullopt stores NULL; the two are different inputs for the
    // printing code.
    std::optional<int> tamanho = 0;
    // With 1 the blanks around the value are removed, even in a fixed record that would otherwise
    // pad it to tamanho.
    int elimina = 0;
};

// Two records, hence two lines in the label file: the constants, then the weight, where 12.5 in
// format 990D000 becomes 12,500.
const std::vector<Campo> kCamposCaixa = {
    {1, 0, "C", "^XA"},
    {1, 0, "C", "^FO10,10"},
    {2, 0, "V", "PESO", "990D000", 8},
};

class ImprimirEtiquetaCamposFixosTest : public EtiquetaBancoTeste {
protected:
    void SetUp() override
    {
        // The base has to run first, because it provides the session used below and registers the
        // workstation and the company.
        EtiquetaBancoTeste::SetUp();
        tmpdirAnterior_ = qgetenv("TMPDIR");
        // The label files are created under the system's temporary folder, which Qt takes from
        // TMPDIR on Unix. Pointing it here keeps them apart from the machine's real files and lets
        // pastaEtiquetas() find them.
        qputenv("TMPDIR", temporaria.path().toLocal8Bit());
        sessaoHost->execute("INSERT INTO ORBIS_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL) "
                            "VALUES (20, 'Caixa em campos fixos', 1, NULL, :sql)",
                            {{"sql", Value::text(kSqlLayout)}});
        sessaoHost->execute("INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, PESO) "
                            "VALUES (900, '000123', 12.5)");
        // The layout has no fields until this runs; tests that need others call it again, which
        // replaces these.
        definirCampos(kCamposCaixa);

        TEtiqueta& e = trabalho.etiqueta;
        e.idLayoutImpressao = 20;
        e.numeroCaixa = QStringLiteral("000123");
        e.pesoLiquido = 12.5;
        // Counts days from 30/12/1899, so 46370 is the day before.
        e.dataProducao = 46371; // 15/12/2026
        // Bound to :QUANTIDADE in the layout's query, so it decides the number of rows: 0 gives
        // none, 1 one and 2 both.
        e.qtdPC = 1;
        e.portaImpressora = porta();
        // The copy's production entry, which undoing it deletes with the reason.
        e.geraLoteEntrada = true;
        e.idLoteEntradaGerado = TVariant(900.0);
        trabalho.dataBaseNameThread = kDataBase;
        trabalho.MostrarMensagem = [this](const QString& texto, qint32 fonte, bool som) {
            mensagens.push_back({texto, fonte, som});
        };
    }

    void TearDown() override
    {
        qputenv("TMPDIR", tmpdirAnterior_);
        EtiquetaBancoTeste::TearDown();
    }

    // Replaces the fields of layout 20 with the given list. Fields of the same record must be next
    // to each other, because a record is inserted when the number changes: 1, 1, 2 creates records
    // 1 and 2, while 1, 2, 1 would insert record 1 twice. Numbers start at 1, since 0 is the
    // starting value of the comparison and would get no record. The record's FIXO comes from its
    // first field; later values of fixo in the same record are ignored.
    void definirCampos(const std::vector<Campo>& campos)
    {
        // The fields go before the records they refer to.
        sessaoHost->execute("DELETE FROM ORBIS_VEN.LAYOUT_EXP_CAMPO");
        sessaoHost->execute("DELETE FROM ORBIS_VEN.LAYOUT_EXP_REGISTRO");
        int anterior = 0;
        for (std::size_t i = 0; i < campos.size(); ++i) {
            const Campo& c = campos[i];
            if (c.registro != anterior)
                sessaoHost->execute("INSERT INTO ORBIS_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP_REGISTRO, ID_LAYOUT_EXP, "
                                    "ORDEM, FIXO) VALUES (:r, 20, :r, :fixo)",
                                    {{"r", Value::integer(c.registro)}, {"fixo", Value::integer(c.fixo)}});
            anterior = c.registro;
            // ORDEM is the position in the whole list and does not restart with the record: the
            // weight in kCamposCaixa is field 3 of the list although it is the first of record 2.
            // It still sorts the fields correctly within their record.
            sessaoHost->execute(
                "INSERT INTO ORBIS_VEN.LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_CAMPO, ID_LAYOUT_EXP_REGISTRO, ORDEM, NOME, "
                "TIPO, CONTEUDO, FORMATO, TAMANHO, ELIMINA_ESPACO_VAZIO) "
                "VALUES (:id, :r, :ordem, 'campo', :tipo, :conteudo, :formato, :tamanho, :elimina)",
                {{"id", Value::integer(std::int64_t(i) + 1)},
                 {"r", Value::integer(c.registro)},
                 {"ordem", Value::integer(std::int64_t(i) + 1)},
                 {"tipo", Value::text(c.tipo)},
                 {"conteudo", Value::text(c.conteudo)},
                 {"formato", c.formato ? Value::text(c.formato) : Value::null()},
                 {"tamanho", c.tamanho ? Value::integer(*c.tamanho) : Value::null()},
                 {"elimina", Value::integer(c.elimina)}});
        }
    }

    QString porta() const { return pastaPorta.filePath(QStringLiteral("impressora.prn")); }

    // What reached the port, if anything did; the port is emptied for the next print.
    std::optional<QByteArray> impresso()
    {
        QFile arquivo(porta());
        if (!arquivo.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray bytes = arquivo.readAll();
        arquivo.remove();
        return bytes;
    }

    QString pastaEtiquetas() const { return temporaria.filePath(QStringLiteral("ORBIS")); }

    // A folder that does not exist also gives an empty list, so an empty result proves that no
    // file is left, not that none was created.
    QStringList arquivosEtiqueta() const { return QDir(pastaEtiquetas()).entryList(QDir::Files); }

    // The reasons of the entries undone so far. The query has no order, so it suits comparisons
    // with one reason or none.
    std::vector<std::string> motivosDesfeitos()
    {
        auto resultado = sessaoHost->query("SELECT MOTIVO FROM ORBIS_PCP.LOTE_ENTRADA_CANCELADO");
        std::vector<std::string> motivos;
        while (resultado.next())
            motivos.push_back(resultado.value(0).asText());
        return motivos;
    }

    // The layout is inserted without a date of use, so a value here means that a print recorded
    // it.
    bool usoRegistrado()
    {
        return !sessaoHost->queryValue("SELECT DATA_UTILIZACAO FROM ORBIS_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 20")
                    .isNull();
    }

    // Builds the message for a failure while the layout is processed: source 9 with the error
    // sound, the layout's number and description, then the error itself after two carriage
    // returns. Other messages in these tests carry source 20, which here is the layout's number.
    static Mensagem erroDeLayout(const QString& erro)
    {
        return {QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !") + kCR +
                    QStringLiteral("20 - Caixa em campos fixos!") + kCR + kCR + erro,
                9, true};
    }

    QTemporaryDir temporaria;
    QTemporaryDir pastaPorta;
    TrabalhoEtiqueta trabalho;
    std::vector<Mensagem> mensagens;

private:
    QByteArray tmpdirAnterior_;
};

TEST_F(ImprimirEtiquetaCamposFixosTest, registrosViramLinhasDoArquivoEnviadoAPorta)
{
    struct Caso {
        const char* descricao;
        std::vector<Campo> campos;
        std::optional<QByteArray> naPorta; // the file's lines joined, then CR LF
        qint32 pecas = 1;
        const char* sqlDoTrabalho = "";
    };
    // Where an expected text is split into two literals, the label file had a line break that is
    // gone at the port. In the second case AB is padded to 5 in both records: at the end of the
    // first line its three blanks are dropped, at the start of the second they stay before ^FS. In
    // the third, 000123 gets two blanks to fill 8, the trimmed weight stays 12,5 despite its width
    // of 10, and the trimmed Picanha is not cut to its width of 3.
    const Caso casos[] = {
        {"constants, and the weight with the decimal comma on a line of its own",
         kCamposCaixa, "^XA^FO10,10" "12,500\r\n"},
        {"a fixed record pads a constant, so only one at the end of the line loses its blanks",
         {{1, 1, "C", "^XA", nullptr, 3}, {1, 1, "C", "AB", nullptr, 5}, {2, 1, "C", "AB", nullptr, 5},
          {2, 1, "C", "^FS", nullptr, 3}},
         "^XAAB" "AB   ^FS\r\n"},
        {"a fixed record pads texts and numbers, and trims the fields that ask so",
         {{1, 1, "V", "CAIXA", nullptr, 8}, {1, 1, "C", "|", nullptr, 1}, {1, 1, "V", "PESO", "990D0", 10, 1},
          {1, 1, "C", "|", nullptr, 1}, {1, 1, "V", "PESO", "990D000", 8}, {1, 1, "C", "|", nullptr, 1},
          {1, 1, "V", "DESCRICAO", nullptr, 3, 1}},
         "000123  |12,5|12,500  |Picanha\r\n"},
        {"dates by their format, free records trimmed when asked",
         {{1, 0, "V", "PRODUCAO", "DD/MM/YYYY", 10}, {1, 0, "C", " ^FS"}, {2, 0, "V", "PRODUCAO", "DD/MM", 5, 1},
          {2, 0, "V", "CAIXA", nullptr, 0, 1}},
         "15/12/2026 ^FS" "15/12000123\r\n"},
        {"a field without a width is no fault where nothing is padded to it",
         {{1, 0, "V", "DESCRICAO", nullptr, std::nullopt}, {2, 1, "V", "CAIXA", nullptr, std::nullopt, 1}},
         "Picanha" "000123\r\n"},
        {"colons in constants and formats are no parameters",
         {{1, 0, "C", "^FDHora: "}, {1, 0, "V", "PRODUCAO", "HH24:MI:SS", 8}}, "^FDHora: 00:00:00\r\n"},
        {"every row of the query writes the layout's records",
         {{1, 0, "V", "N", "FM0"}, {1, 0, "C", "-"}, {1, 0, "V", "DESCRICAO"}, {2, 0, "C", "'fim'"}},
         "1-Picanha" "'fim'" "2-Picanha" "'fim'\r\n", 2},
        {"the job's own query replaces the layout's", {{1, 0, "V", "DESCRICAO"}}, "outra\r\n", 1,
         "  SELECT 'outra' DESCRICAO FROM DUAL  "},
        {"a layout without fields writes empty lines, and an empty label sends nothing", {}, std::nullopt},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        definirCampos(caso.campos);
        // The job is the same object in all cases, so the number of pieces and the query are
        // written again each time; otherwise the two rows or the replaced query of one case would
        // carry over to the next.
        trabalho.etiqueta.qtdPC = caso.pecas;
        trabalho.etiqueta.sqlFixaImpressao = QString::fromUtf8(caso.sqlDoTrabalho);
        // The case before left this true, so without the reset the check below would prove
        // nothing.
        trabalho.etiquetaImpressa = false;

        EXPECT_TRUE(ImprimirEtiqueta(trabalho, false));
        EXPECT_TRUE(trabalho.etiquetaImpressa);
        EXPECT_FALSE(trabalho.Impressaodll);
        // For the layout without fields this is nullopt although the call returned true and the
        // label counts as printed: an empty label is a success that sends nothing.
        EXPECT_EQ(impresso(), caso.naPorta);
        EXPECT_TRUE(mensagens.empty());
        EXPECT_TRUE(arquivosEtiqueta().isEmpty()) << "the label file is removed once printed";
    }
    // Checked once after the loop, which is enough: a cancelled entry left by one of the cases
    // would still be there.
    EXPECT_TRUE(motivosDesfeitos().empty());
    EXPECT_TRUE(usoRegistrado());
}

TEST_F(ImprimirEtiquetaCamposFixosTest, semLinhaDesfazComOsParametrosENaoImprime)
{
    trabalho.etiqueta.qtdPC = 0;
    // Starts true to show that the failed print clears it.
    trabalho.etiquetaImpressa = true;

    EXPECT_FALSE(ImprimirEtiqueta(trabalho, false));

    // The parameters are listed in the order in which the layout's query uses them, with the
    // weight and the date in Brazilian form, and the total closes the text without a line break.
    // The 4 counts PESO, NUMERO_CAIXA, DATA_PRODUCAO and QUANTIDADE, so a change to kSqlLayout
    // must be repeated here.
    const QString mensagem = QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (20) ! Parametros: ") +
                             QStringLiteral("PESO = 12,5") + kCR + QStringLiteral("NUMERO_CAIXA = 000123") + kCR +
                             QStringLiteral("DATA_PRODUCAO = 15/12/2026") + kCR + QStringLiteral("QUANTIDADE = 0") +
                             kCR + QStringLiteral("Total parametros: 4");
    const std::vector<Mensagem> esperadas{{mensagem, 20, true}};
    EXPECT_EQ(mensagens, esperadas);
    // The stored reason is the text shown to the operator behind a code: 02- for a label without a
    // row, 03- for a layout error and 04- for a failed print.
    EXPECT_EQ(motivosDesfeitos(), std::vector<std::string>{("02-" + mensagem).toStdString()});
    EXPECT_FALSE(trabalho.etiquetaImpressa);
    EXPECT_EQ(impresso(), std::nullopt);
    EXPECT_TRUE(arquivosEtiqueta().isEmpty());
    EXPECT_TRUE(usoRegistrado());
}

TEST_F(ImprimirEtiquetaCamposFixosTest, desfazerQueFalhaEErroDeLayoutDesfeitoUmaSoVez)
{
    // The cancelled entries refuse the no-row reason, so undoing it fails and changes nothing.
    sessaoHost->execute("DROP TABLE ORBIS_PCP.LOTE_ENTRADA_CANCELADO");
    // The check refuses only reasons that start with 02-. The first undo, for the missing row, is
    // therefore rejected, while the second one, whose reason starts with 03-, can be stored.
    sessaoHost->execute("CREATE TABLE ORBIS_PCP.LOTE_ENTRADA_CANCELADO (ID_LOTE_ENTRADA NUMBER(10) NOT NULL, "
                        "NUMERO_CAIXA VARCHAR2(30), SEQUENCIAL_PRODUTO NUMBER(10), PESO NUMBER(15,3), "
                        "DATA_PRODUCAO DATE, ID_TABELA_PCP NUMBER(10), ID_ITEM_TABELA_PCP NUMBER(10), "
                        "ID_LINHA_PRODUCAO NUMBER(10), NOME_TERMINAL VARCHAR2(60), "
                        "MOTIVO VARCHAR2(4000) CHECK (MOTIVO NOT LIKE '02-%'), USUARIO VARCHAR2(30), "
                        "DATA_CANCELAMENTO DATE)");
    trabalho.etiqueta.qtdPC = 0;

    EXPECT_FALSE(ImprimirEtiqueta(trabalho, false));

    ASSERT_EQ(mensagens.size(), 1u) << "the no-row message is never shown";
    // Takes everything after the first pair of carriage returns, which is where erroDeLayout puts
    // the error. The database's full text need not be known here, and rebuilding the message from
    // this part still checks its beginning, source and sound.
    const QString erro = mensagens[0].texto.section(kCR + kCR, 1);
    // ORA-02290 is Oracle's code for a violated check constraint, so the error shown is the one
    // raised by the undo.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("ORA-02290"))) << erro.toStdString();
    EXPECT_EQ(mensagens[0], erroDeLayout(erro));
    EXPECT_EQ(motivosDesfeitos(), std::vector<std::string>{("03-" + mensagens[0].texto).toStdString()});
    EXPECT_FALSE(trabalho.etiquetaImpressa);
}

TEST_F(ImprimirEtiquetaCamposFixosTest, erroDeLayoutAvisaDesfazUmaVezENaoImprime)
{
    const QString inativo = QStringLiteral("O Layout Informado(20) encontra-se inativo! Por favor, verifique!");
    struct Caso {
        const char* descricao;
        const char* ativo;
        std::vector<Campo> campos;
        const char* sqlDoTrabalho;
        std::vector<Mensagem> mensagens;
    };
    // The inactive layout gives two messages: the plain one with source 20, then the same text
    // wrapped as a layout error with source 9. Only the last of them becomes the reason of the
    // undo. A NULL in ATIVO must behave exactly like 0.
    const Caso casos[] = {
        {"a field naming a column the query lacks", "1", {{1, 0, "C", "^XA"}, {1, 0, "V", "NAO_EXISTE"}}, "",
         {erroDeLayout(QStringLiteral("Campo 'NAO_EXISTE' não encontrado"))}},
        {"an inactive layout", "0", kCamposCaixa, "", {{inativo, 20, true}, erroDeLayout(inativo)}},
        {"a layout without ATIVO is inactive", nullptr, kCamposCaixa, "", {{inativo, 20, true}, erroDeLayout(inativo)}},
        {"a label query the database refuses", "1", kCamposCaixa, "SELECT PESO FROM TABELA_QUE_NAO_EXISTE",
         {erroDeLayout(QStringLiteral("ORA-00942: table or view does not exist"))}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // An undo takes entry 900 out of production and stores its reason, so both tables are
        // emptied and the entry is inserted again; otherwise the next case would have nothing to
        // undo and would find the previous reason.
        sessaoHost->execute("DELETE FROM ORBIS_PCP.LOTE_ENTRADA_CANCELADO");
        sessaoHost->execute("DELETE FROM ORBIS_PCP.LOTE_ENTRADA");
        sessaoHost->execute("INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA) VALUES (900, '000123')");
        // Clearing the date of use makes usoRegistrado() speak for this case and not for an
        // earlier one.
        sessaoHost->execute("UPDATE ORBIS_VEN.LAYOUT_EXP SET ATIVO = :a, DATA_UTILIZACAO = NULL",
                            {{"a", caso.ativo ? Value::integer(std::atoi(caso.ativo)) : Value::null()}});
        definirCampos(caso.campos);
        trabalho.etiqueta.sqlFixaImpressao = QString::fromUtf8(caso.sqlDoTrabalho);
        mensagens.clear();

        EXPECT_FALSE(ImprimirEtiqueta(trabalho, false));

        EXPECT_EQ(mensagens, caso.mensagens);
        // Stops here when nothing was shown, because back() on an empty vector is undefined.
        ASSERT_FALSE(mensagens.empty());
        EXPECT_EQ(motivosDesfeitos(), std::vector<std::string>{("03-" + mensagens.back().texto).toStdString()});
        EXPECT_FALSE(trabalho.etiquetaImpressa);
        EXPECT_FALSE(trabalho.Impressaodll);
        EXPECT_EQ(impresso(), std::nullopt);
        EXPECT_TRUE(arquivosEtiqueta().isEmpty());
        EXPECT_TRUE(usoRegistrado()) << "a layout's use is recorded even when it fails";
    }
}

TEST_F(ImprimirEtiquetaCamposFixosTest, arquivoDeixadoNaPastaNaoEApagadoNemImpresso)
{
    trabalho.etiqueta.numeroCaixa = QStringLiteral("123");
    ASSERT_TRUE(QDir().mkpath(pastaEtiquetas()));
    // This is the name that the label file for box 123 would normally take, so the print below
    // meets a file that is already there.
    QFile sobra(pastaEtiquetas() + QStringLiteral("/etiqueta_123"));
    ASSERT_TRUE(sobra.open(QIODevice::WriteOnly));
    sobra.write("sobra\r\n");
    // Closing writes the content out and leaves the object free to be opened again for reading at
    // the end.
    sobra.close();

    EXPECT_TRUE(ImprimirEtiqueta(trabalho, false));

    EXPECT_EQ(impresso(), QByteArray("^XA^FO10,10" "12,500\r\n"));
    EXPECT_EQ(arquivosEtiqueta(), QStringList{QStringLiteral("etiqueta_123")})
        << "the copy took a time-stamped name and removed only that";
    ASSERT_TRUE(sobra.open(QIODevice::ReadOnly));
    EXPECT_EQ(sobra.readAll(), QByteArray("sobra\r\n"));
}

TEST_F(ImprimirEtiquetaCamposFixosTest, falhaDaPortaDesfazComoFalhaDeImpressao)
{
    trabalho.etiqueta.portaImpressora = QStringLiteral("LPT9");

    EXPECT_FALSE(ImprimirEtiqueta(trabalho, false));

    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].texto.contains(QStringLiteral("LPT9"))) << mensagens[0].texto.toStdString();
    EXPECT_EQ(mensagens[0].fonte, 20);
    // The reason is a fixed text, unlike with layout errors, where the message shown is stored:
    // the detail about LPT9 appears only on the screen.
    EXPECT_EQ(motivosDesfeitos(), std::vector<std::string>{"04-Falha na impressão"});
    EXPECT_FALSE(trabalho.etiquetaImpressa);
    EXPECT_TRUE(arquivosEtiqueta().isEmpty()) << "the label file is removed unprinted";
    EXPECT_TRUE(usoRegistrado());
}

TEST_F(ImprimirEtiquetaCamposFixosTest, campoUnicodeVaiDiretoAPortaSemArquivo)
{
    // A single U field is enough to send the whole label straight to the port. The two rows and
    // their two records are joined without line breaks, and the one CR LF at the end closes the
    // complete text.
    definirCampos({{1, 0, "C", "^XA^FD"}, {1, 0, "U", "TEXTO_HEX"}, {2, 0, "C", "^FS^XZ"}});
    trabalho.etiqueta.qtdPC = 2;

    EXPECT_TRUE(ImprimirEtiqueta(trabalho, false));

    EXPECT_EQ(impresso(), QByteArray("^XA^FDA^FS^XZ^XA^FDA^FS^XZ\r\n")) << "every row, no separators";
    EXPECT_TRUE(trabalho.etiquetaImpressa);
    EXPECT_FALSE(trabalho.Impressaodll);
    EXPECT_FALSE(QDir(pastaEtiquetas()).exists()) << "no label file";
    EXPECT_TRUE(mensagens.empty());
    EXPECT_TRUE(usoRegistrado());
}

TEST_F(ImprimirEtiquetaCamposFixosTest, impressoraQueRecusaADiretaDeixaSemImprimirEmSilencio)
{
    QTemporaryDir trabalhos;
    devices::VirtualLabelPrinter impressora{trabalhos.path().toStdString()};
    impressora.start();
    // The printer is started only to obtain a real port number and stopped at once, so the address
    // is valid but nobody answers there.
    impressora.stop();
    definirCampos({{1, 0, "U", "TEXTO_HEX"}});
    trabalho.etiqueta.portaImpressora = QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.port());

    EXPECT_FALSE(ImprimirEtiqueta(trabalho, false));

    EXPECT_FALSE(trabalho.etiquetaImpressa);
    EXPECT_FALSE(trabalho.Impressaodll);
    EXPECT_TRUE(mensagens.empty());
    // Unlike a label file that fails at its port, which warns and undoes with 04-, a failed direct
    // print shows nothing and keeps the production entry; the return value and etiquetaImpressa
    // are the only signs.
    EXPECT_TRUE(motivosDesfeitos().empty());
    EXPECT_TRUE(usoRegistrado());
}

TEST_F(ImprimirEtiquetaCamposFixosTest, segundaViaSoComLayoutSecundario)
{
    struct Caso {
        double secundario;
        std::optional<QByteArray> naPorta;
    };
    // The layout number arrives as a floating-point value and 0.9 counts as no layout, just like
    // 0; only 20 leads to a print.
    const Caso casos[] = {{0.9, std::nullopt}, {0, std::nullopt}, {20, "^XA^FO10,10" "12,500\r\n"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.secundario);
        // Layout 99 does not exist and would end the job with an exception, so a second copy that
        // consulted the main layout would be noticed.
        trabalho.etiqueta.idLayoutImpressao = 99;
        trabalho.etiqueta.idLayoutImpressaoSecundaria = caso.secundario;
        // Drops the statements recorded so far, so that the check below sees only those of this
        // print.
        comandos.limpar();

        // The result is true even where there is no secondary layout: having nothing to print is
        // not a failure.
        EXPECT_TRUE(ImprimirEtiqueta(trabalho, true));

        EXPECT_EQ(impresso(), caso.naPorta);
        EXPECT_EQ(comandos.entradas().empty(), !caso.naPorta) << "without a secondary layout nothing is asked";
    }
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(ImprimirEtiquetaCamposFixosTest, layoutQueNaoExisteEncerraOTrabalho)
{
    trabalho.etiqueta.idLayoutImpressao = 99;

    // A missing layout is not treated as a layout error: the message has source 20, the exception
    // goes on to the caller and the production entry is not undone.
    EXPECT_THROW(ImprimirEtiqueta(trabalho, false), EFimTrabalhoEtiqueta);

    const std::vector<Mensagem> esperadas{{QStringLiteral("Verifique a existência do Layout Informado(99)!"), 20, true}};
    EXPECT_EQ(mensagens, esperadas);
    EXPECT_TRUE(motivosDesfeitos().empty());
    EXPECT_EQ(impresso(), std::nullopt);
}

// The final classification of the badge's carcass: its slaughter records of the day and company
// (badges alike in their first four characters) are marked printed, a second copy marks those
// already printed, and nothing is marked for a copy that did not come out or without a badge.
TEST_F(ImprimirEtiquetaCamposFixosTest, classificacaoFinalMarcadaSoQuandoAEtiquetaSai)
{
    struct Caso {
        const char* nome;
        QString cracha;
        bool segundaVia;
        int quantidade; // 0: no row, so no label
        const char* impressosAntes; // the records already printed, by id
        const char* depois;         // id:IMPRIMIU/SEGUNDA_VIA of records 1 to 4
    };
    // A123-9 finds A1230001 and A1230002 because only A123 is compared. A second copy with record
    // 1 already printed marks that one as second copy and leaves record 2 alone; when none was
    // printed yet, it marks both as a first print, giving 1/0 and not 1/1. With the blank badge a
    // row exists and only the marking is left out.
    const Caso casos[] = {
        {"printed", QStringLiteral("A123-9"), false, 1, "", "1:1/0 2:1/0 3:0/0 4:0/0"},
        {"second copy of printed records", QStringLiteral("A123"), true, 1, "1", "1:1/1 2:0/0 3:0/0 4:0/0"},
        {"second copy with none printed yet", QStringLiteral("A123"), true, 1, "", "1:1/0 2:1/0 3:0/0 4:0/0"},
        {"label without a row", QStringLiteral("A123"), false, 0, "", "1:0/0 2:0/0 3:0/0 4:0/0"},
        {"blank badge", QStringLiteral("  "), false, 1, "", "1:0/0 2:0/0 3:0/0 4:0/0"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The same ids are inserted for the next case, and marks left by the last one would
        // falsify the result.
        sessaoHost->execute("DELETE FROM ORBIS_PEC.REGISTRO_ABATE");
        // 1 and 2: the badge's carcass that day; 3: another day; 4: another company.
        for (const auto& [id, cracha, dias, empresa] : {std::tuple{1, "A1230001", 0, 1}, {2, "A1230002", 0, 1},
                                                        {3, "A1230003", 1, 1}, {4, "A1230004", 0, 2}})
            sessaoHost->execute("INSERT INTO ORBIS_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, CODIGO_EMPRESA, CRACHA, DATA_ABATE, "
                                "IMPRIMIU) VALUES (:id, :empresa, :cracha, TO_DATE('14/12/2026', 'DD/MM/YYYY') - :dias, "
                                "CASE WHEN INSTR(:impressos, TO_CHAR(:id)) > 0 THEN 1 ELSE 0 END)",
                                {{"id", Value::integer(id)}, {"empresa", Value::integer(empresa)},
                                 {"cracha", Value::text(cracha)}, {"dias", Value::integer(dias)},
                                 {"impressos", Value::text(caso.impressosAntes)}});
        TEtiqueta& e = trabalho.etiqueta;
        e.setaImpressaoClassificacaoFinalRastreabilidade = true;
        e.cracha = caso.cracha;
        e.seta2ViaImpressa = caso.segundaVia;
        e.qtdPC = caso.quantidade;
        // The same day as in the inserts above and one day before the production date, so a search
        // by the wrong date would find no record. Record 3 lies one day earlier, on 13/12/2026.
        e.dataAbate = TVariant::date(46370); // 14/12/2026
        e.codigoEmpresa = TVariant(1.0);

        // The result is not looked at, because the cases differ in it: the one without a row fails
        // while others print. What counts here is the state of the records.
        ImprimirEtiqueta(trabalho, false);

        // Joins the records in id order into one line, so that a single comparison covers the
        // changed ones as well as those that had to stay untouched.
        QStringList depois;
        oracle::Cursor c = sessaoHost->query("SELECT ID_REGISTRO_ABATE || ':' || IMPRIMIU || '/' || SEGUNDA_VIA "
                                             "FROM ORBIS_PEC.REGISTRO_ABATE ORDER BY ID_REGISTRO_ABATE");
        while (c.next())
            depois << QString::fromStdString(c.value(0).asText());
        EXPECT_EQ(depois.join(u' '), QString::fromUtf8(caso.depois));
    }
}

} // namespace
