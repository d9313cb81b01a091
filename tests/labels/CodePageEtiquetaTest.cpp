// Label text leaving in 8 bits, by every way it leaves: the label file, a file or device port, a
// network printer, and a label file printed to a port. Each carries the Windows code page (1252),
// one '?' for each character the code page lacks.
#include "AmbientePortas.h"
#include "ArquivoEtiqueta.h"
#include "CanaisPorta.h"
#include "ImprimirArquivoPorta.h"
#include "VirtualLabelPrinter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <functional>

namespace {

using namespace std::chrono_literals;

// An unreadable or absent file yields "(nada)" and not an empty array, so an output that never
// arrived fails the comparison under its own name.
QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nada)");
}

class CodePageEtiqueta : public testing::Test {
protected:
    void SetUp() override { impressora.start(); }

    QString caminho(const QString& nome) const { return pasta.filePath(nome); }

    // Sends the text through a channel opened for 8-bit output. The channel is closed before
    // returning, because the callers read the resulting file or wait for the job straight
    // afterwards.
    void enviarPeloCanal(const QString& porta, const QString& texto)
    {
        const auto canal = CriarCanalPorta(porta, CodificacaoCanal::Ansi);
        canal->abrir();
        canal->escrever(texto);
        canal->fechar();
    }

    QByteArray naImpressoraDeRede(const QString& texto)
    {
        // The printer keeps its jobs through all the cases of a test, so the count is taken before
        // sending and the wait is for one more. The third case, for instance, finds 2 jobs and
        // waits for 3, and back() is then its own.
        const std::size_t anteriores = impressora.jobs().size();
        enviarPeloCanal(QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.port()), texto);
        if (!impressora.waitForJobs(anteriores + 1, 5s))
            return "(nada)";
        return conteudo(QString::fromStdString(impressora.jobs().back().file.string()));
    }

    // Must stay declared before the printer, whose initializer uses its path. Destruction runs in
    // reverse, so the printer is gone before its folder is removed.
    QTemporaryDir pasta;
    devices::VirtualLabelPrinter impressora{(pasta.path() + QStringLiteral("/trabalhos")).toStdString()};
    VariavelAmbiente mapeamento{"PA_PRINTER_PORTS", std::nullopt};
    VariavelAmbiente arquivoPortas{"PA_PRINTER_PORTS_FILE", std::nullopt};
};

TEST_F(CodePageEtiqueta, cadaSaidaDeOitoBitsEscreveAMesmaPaginaDeCodigo)
{
    struct Saida {
        const char* nome;
        std::function<QByteArray(const QString& texto)> bytes;
        QByteArray fim; // what the output adds after the text
    };
    // Each entry takes a text to the bytes that came out. File names are reused from case to case,
    // so the comparison also requires each write to replace what the previous case left.
    const Saida saidas[] = {
        {"label file",
         [&](const QString& texto) {
             GravarArquivoEtiqueta(caminho(QStringLiteral("etiqueta_1")), {texto});
             return conteudo(caminho(QStringLiteral("etiqueta_1")));
         },
         "\r\n"},
        {"file port",
         [&](const QString& texto) {
             enviarPeloCanal(caminho(QStringLiteral("porta.prn")), texto);
             return conteudo(caminho(QStringLiteral("porta.prn")));
         },
         ""},
        {"network printer", [&](const QString& texto) { return naImpressoraDeRede(texto); }, ""},
        {"label file printed to a port",
         [&](const QString& texto) {
             GravarArquivoEtiqueta(caminho(QStringLiteral("etiqueta_2")), {texto});
             QStringList avisos;
             // The result is true on failure; the collected warnings are shown only if the
             // expectation breaks.
             const bool falhou = ImprimirArquivoPorta(caminho(QStringLiteral("etiqueta_2")), caminho(QStringLiteral("lpt.prn")),
                                                      [&](const QString& m) { avisos << m; });
             EXPECT_FALSE(falhou) << avisos.join(u'\n').toStdString();
             return conteudo(caminho(QStringLiteral("lpt.prn")));
         },
         "\r\n"},
    };
    struct Caso {
        const char* descricao;
        QString texto;
        QByteArray bytes;
    };
    // The literal after \xE7 is split because the "a" that follows is a hex digit and would be
    // read as part of the escape. U+0080 expects '?' even though byte 0x80 exists in the code
    // page, where it is the euro sign. The pig takes two QChars but one '?'. The lone surrogate is
    // appended as a QChar, since a literal cannot hold it.
    const Caso casos[] = {
        {"Latin-1 letters", QStringLiteral("^FDLinguiça ã"), "^FDLingui\xE7" "a \xE3"},
        {"the code page's own characters above Latin-1", QStringLiteral("5 € Œ – “x” Š ™ …"),
         "5 \x80 \x8C \x96 \x93x\x94 \x8A \x99 \x85"},
        {"characters it lacks, one '?' each", QStringLiteral("a日本b\u0080c"), "a??b?c"},
        {"a character beyond 16 bits is one character", QStringLiteral("a🐖b"), "a?b"},
        {"half of a pair alone is one character too", QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b"),
         "a?b"},
    };
    for (const Saida& saida : saidas) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(saida.nome) + ": " + caso.descricao);
            // The line end belongs to the output, not the case: "a🐖b" must give "a?b\r\n" in the
            // label file and "a?b" on the file port.
            EXPECT_EQ(saida.bytes(caso.texto), caso.bytes + saida.fim);
        }
    }
}

// Read in the code page and written in it again, every byte but the line breaks the port drops
// reaches the printer as it was in the file, the five the code page leaves undefined included.
TEST_F(CodePageEtiqueta, arquivoImpressoNaPortaChegaByteAByte)
{
    QByteArray todos;
    // Leaves out 0, CR and LF, which makes 253 bytes forming a single line.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            todos.append(static_cast<char>(b));
    QFile arquivo(caminho(QStringLiteral("etiqueta_3")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(todos);
    // Closing flushes the bytes to disk before the print below opens the same file by name.
    arquivo.close();

    EXPECT_FALSE(ImprimirArquivoPorta(arquivo.fileName(), caminho(QStringLiteral("lpt.prn")), [](const QString&) {}));

    // The source has no line break, so the final "\r\n" is added by the printing.
    EXPECT_EQ(conteudo(caminho(QStringLiteral("lpt.prn"))), todos + "\r\n");
}

} // namespace
