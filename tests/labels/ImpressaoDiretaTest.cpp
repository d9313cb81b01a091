// Label text straight to a port, and label files to a port, as the operator meets them: the
// bytes that reach a file, a network printer or a print queue, and the message when they cannot.
#include "EImpressora.h"
#include "EnviarTextoImpressora.h"
#include "ImpressoraAtual.h"
#include "ImpressorasVirtuais.h"
#include "ImprimirArquivoPorta.h"
#include "OuvinteLocal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

// Gives the tests a folder of their own for ports and label files, and a port mapping that starts
// out unset, so that a name such as LPT9 is taken literally and not redirected by the machine's
// own environment. A test that wants a mapping sets it after SetUp; TearDown puts the former value
// back.
class ImpressaoDireta : public ImpressorasVirtuais {
protected:
    void SetUp() override
    {
        ImpressorasVirtuais::SetUp();
        mapeamentoAnterior_ = qgetenv("PA_PRINTER_PORTS");
        qunsetenv("PA_PRINTER_PORTS");
    }
    void TearDown() override { qputenv("PA_PRINTER_PORTS", mapeamentoAnterior_); }

    QString caminho(const char* nome) const { return pasta_.filePath(QString::fromLatin1(nome)); }

    // Writes the bytes as they are to a new file and returns its path. The counter gives the calls
    // different names (etiqueta-1.prn, etiqueta-2.prn), so the files made while a case table is
    // being built exist side by side. The QFile closes when it goes out of scope, so the content
    // is on disk before a caller uses the path.
    QString arquivoCom(const QByteArray& bytes)
    {
        const QString arquivo = pasta_.filePath(QStringLiteral("etiqueta-%1.prn").arg(++arquivos_));
        QFile saida(arquivo);
        EXPECT_TRUE(saida.open(QIODevice::WriteOnly));
        saida.write(bytes);
        return arquivo;
    }

    // An absent file gives nullopt and an empty one gives an empty array, which lets the cases
    // tell "nothing was sent" from "something empty was sent".
    static std::optional<QByteArray> conteudo(const QString& arquivo)
    {
        QFile entrada(arquivo);
        if (!entrada.open(QIODevice::ReadOnly))
            return std::nullopt;
        return entrada.readAll();
    }

    QTemporaryDir pasta_;
    int arquivos_ = 0;

private:
    QByteArray mapeamentoAnterior_;
};

TEST_F(ImpressaoDireta, textoParaPortaOuArquivo)
{
    const QString saida = caminho("porta.prn");
    const QString desligada = QStringLiteral("tcp://127.0.0.1:%1").arg(PortaSemOuvinte());
    struct Caso {
        const char* descricao;
        QString texto;
        QString porta;
        std::optional<QString> erro;
        std::optional<QByteArray> gravado;
    };
    // A nullopt in erro means that no exception is expected, and in gravado that no file may
    // appear. /dev/full opens normally but refuses the data for lack of space, so that failure is
    // reported at the close and not at the opening.
    const Caso casos[] = {
        {"a file port gets UTF-8 and CR LF", "^XA^FDLinguiça ã^FS^XZ", saida, std::nullopt,
         QByteArray("^XA^FDLinguiça ã^FS^XZ\r\n")},
        {"blank text sends nothing", " \r\n\t", caminho("em-branco.prn"), std::nullopt, std::nullopt},
        {"a port that cannot be opened", "^XA^XZ", "LPT9", "Problemas ao abrir a porta LPT9 da impressora !",
         std::nullopt},
        {"a folder that does not exist", "^XA^XZ", caminho("nao-existe/porta.prn"),
         "Problemas ao abrir a porta " + caminho("nao-existe/porta.prn") + " da impressora !", std::nullopt},
        {"a full disk", "^XA^XZ", "/dev/full", "Problemas ao fechar a conexão com a impressora !", std::nullopt},
        {"a network printer that is off", "^XA^XZ", desligada,
         "Problemas ao abrir a porta " + desligada + " da impressora !", std::nullopt},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // The file port is shared by name, so what an earlier case wrote must go before the next
        // one is judged.
        QFile::remove(saida);
        std::optional<QString> erro;
        try {
            EnviarTextoImpressora(caso.texto, caso.porta);
        } catch (const EImpressora& falha) {
            erro = falha.message();
        }
        // Both sides are optional, so this also fails when an expected error did not come. Only
        // EImpressora is caught: another exception type leaves the loop and fails the test.
        EXPECT_EQ(erro, caso.erro);
        // Only ports inside the test folder are read back. LPT9 and the tcp address are no files
        // of this test, and reading /dev/full would return zero bytes without end.
        if (caso.porta.startsWith(pasta_.path())) {
            EXPECT_EQ(conteudo(caso.porta), caso.gravado);
        }
    }
}

TEST_F(ImpressaoDireta, portaMapeadaParaImpressoraDeRede)
{
    qputenv("PA_PRINTER_PORTS", QStringLiteral("LPT1=tcp://127.0.0.1:%1").arg(zebra().port()).toUtf8());
    // The printer belongs to the whole suite and keeps its earlier jobs, so the count is taken
    // before sending: with 3 jobs already there, the one awaited is the fourth.
    const std::size_t anteriores = zebra().jobs().size();
    EnviarTextoImpressora(QStringLiteral("^XA^FDCaixa 7^FS^XZ"), QStringLiteral("LPT1"));
    EXPECT_EQ(proximoTrabalho(zebra(), anteriores), QByteArray("^XA^FDCaixa 7^FS^XZ\r\n"));
}

TEST_F(ImpressaoDireta, genericEmQualquerCaixaVaiCruaParaAFilaGenerica)
{
    // The current printer starts as the other queue, so the last check proves that sending to
    // "generic" switched it.
    DefinirImpressoraAtual(filaZebra);
    const std::size_t anteriores = generica().jobs().size();
    EnviarTextoImpressora(QStringLiteral("^XA^FDAçougue^FS^XZ"), QStringLiteral("generic"));
    EXPECT_EQ(proximoTrabalho(generica(), anteriores), QByteArray("^XA^FDAçougue^FS^XZ"))
        << "the raw job carries the text as it is, without a line end";
    EXPECT_EQ(NomeImpressoraAtual(), filaGenerica);
}

TEST_F(ImpressaoDireta, arquivoDeEtiquetaParaPorta)
{
    const QString saida = caminho("porta.prn");
    const QString pastaComoArquivo = caminho("uma-pasta");
    // A folder exists as a path but cannot be opened as a file, which separates this failure from
    // that of a missing file.
    ASSERT_TRUE(QDir().mkpath(pastaComoArquivo));
    struct Caso {
        const char* descricao;
        QString arquivo;
        QString porta;
        bool falhou;
        QStringList avisos;
        std::optional<QByteArray> gravado;
    };
    // Here falhou is the return value itself: true means failure. In the Latin-1 case the letter a
    // is written \x61 because a plain a after \xe7 would be read as one more hex digit.
    // /proc/self/mem opens, but reading from its start fails because nothing is mapped at address
    // 0.
    const Caso casos[] = {
        {"lines joined, one CR LF at the end", arquivoCom("^XA\r\n^FDA^FS\n^XZ\r\n"), saida, false, {},
         QByteArray("^XA^FDA^FS^XZ\r\n")},
        {"Latin-1 bytes reach the port unchanged", arquivoCom("^FDLingui\xe7\x61^FS"), saida, false, {},
         QByteArray("^FDLingui\xe7\x61^FS\r\n")},
        {"an empty file counts as printed and sends nothing", arquivoCom(""), saida, false, {}, std::nullopt},
        {"a file of line breaks only is empty too", arquivoCom("\r\n\n"), saida, false, {}, std::nullopt},
        {"a missing file fails without a message", caminho("nao-existe.prn"), saida, true, {}, std::nullopt},
        {"a file that cannot be opened", pastaComoArquivo, saida, true,
         {"Problemas ao acessar o arquivo de impressão \"" + pastaComoArquivo + "\"!"}, std::nullopt},
        {"a file that cannot be read whole sends nothing", "/proc/self/mem", saida, true,
         {"Problemas ao ler o arquivo de impressão \"/proc/self/mem\"!"}, std::nullopt},
        {"a port that cannot be opened", arquivoCom("^XA^XZ"), "LPT9", true,
         {"Problemas ao abrir a porta LPT9 da impressora !"}, std::nullopt},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        QFile::remove(saida);
        QStringList avisos;
        EXPECT_EQ(ImprimirArquivoPorta(caso.arquivo, caso.porta, [&](const QString& m) { avisos << m; }), caso.falhou);
        EXPECT_EQ(avisos, caso.avisos);
        // Checked against the file port even when the case prints to LPT9, so a failed port must
        // not leave output there either.
        EXPECT_EQ(conteudo(saida), caso.gravado);
    }
}

TEST_F(ImpressaoDireta, arquivoDeEtiquetaParaFilaGenericaETextoNaImpressoraAtual)
{
    QStringList avisos;
    const auto avisar = [&](const QString& m) { avisos << m; };
    const std::size_t anteriores = generica().jobs().size();
    // Byte 0x80 is the euro sign in Windows-1252 and becomes three bytes in UTF-8, so the
    // comparison would fail if the bytes were passed through unconverted. This job must come
    // first, because the PRN job below depends on the printer it selects.
    EXPECT_FALSE(ImprimirArquivoPorta(arquivoCom("^XA\r\n^FD5 \x80^FS\r\n^XZ\r\n"), QStringLiteral("GENERIC"), avisar));
    EXPECT_EQ(proximoTrabalho(generica(), anteriores), QByteArray("^XA^FD5 €^FS^XZ"))
        << "the file read in the Windows code page, the raw job in UTF-8";

    const std::size_t antesDoTexto = generica().jobs().size();
    EXPECT_FALSE(ImprimirArquivoPorta(arquivoCom("Caixa 7\r\n"), QStringLiteral("PRN"), avisar))
        << "PRN: the current printer, chosen by the GENERIC job, in text mode";
    EXPECT_TRUE(proximoTrabalho(generica(), antesDoTexto).startsWith("%PDF")) << "rendered by the driver, not raw";
    EXPECT_TRUE(avisos.isEmpty());
}

} // namespace
