// CriarCanalPorta: a port value reaches the destination it resolves to, a network printer for a
// tcp:// address in any case, a file for anything else, in the encoding asked for.
#include "AmbientePortas.h"
#include "CanaisPorta.h"
#include "VirtualLabelPrinter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <ostream>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A file that cannot be opened gives empty bytes, which differ from the expected text and fail the
// comparison.
QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

enum class Destino { Impressora, Arquivo };

struct Caso {
    // Doubles as the suffix of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* nome;
    // {porta}: the printer's port; {arquivo}: the label file's path.
    const char* porta;
    // The encoding belongs to the case and not to the kind of destination: both encodings are
    // tried on the printer and on the file.
    CodificacaoCanal codificacao;
    Destino destino;
    QByteArray esperado;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Caso. Without it a
// failing case would be shown as raw bytes.
void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.nome;
}

class CanaisPorta : public testing::TestWithParam<Caso> {};

TEST_P(CanaisPorta, textoChegaAoDestinoDaPorta)
{
    const Caso& c = GetParam();
    QTemporaryDir pasta;
    devices::VirtualLabelPrinter impressora((pasta.path() + QStringLiteral("/trabalhos")).toStdString());
    impressora.start();
    const QString arquivo = pasta.filePath(QStringLiteral("etiqueta.prn"));
    // Built after the printer has started, since its port number goes into the text. The scheme is
    // in capitals here and in small letters in the direct case, which covers both spellings.
    const QString mapeamento =
        QStringLiteral("LPT2=TCP://127.0.0.1:%1;LPT3=%2").arg(QString::number(impressora.port()), arquivo);
    VariavelAmbiente ambiente("PA_PRINTER_PORTS", mapeamento.toLocal8Bit());
    VariavelAmbiente arquivoPortas("PA_PRINTER_PORTS_FILE", std::nullopt);

    // The cases are written before the port and the temporary folder are known, so their places
    // are filled in here. A value such as "lpt2" has none and passes unchanged.
    const QString porta = QString::fromUtf8(c.porta)
                              .replace(QStringLiteral("{porta}"), QString::number(impressora.port()))
                              .replace(QStringLiteral("{arquivo}"), arquivo);
    const auto canal = CriarCanalPorta(porta, c.codificacao);
    canal->abrir();
    canal->escrever(QStringLiteral("Presunto cozido \u00E3"));
    canal->fechar();

    if (c.destino == Destino::Impressora) {
        // The printer receives the job on its own side of the connection, so it may arrive a
        // little after fechar. The assertion stops the test before front() is called on an empty
        // list.
        ASSERT_TRUE(impressora.waitForJobs(1, 5s));
        EXPECT_EQ(conteudo(QString::fromStdString(impressora.jobs().front().file.string())), c.esperado);
        // The destination that was not chosen must stay untouched. The other branch checks the
        // same for the printer.
        EXPECT_FALSE(QFile::exists(arquivo));
    } else {
        EXPECT_EQ(conteudo(arquivo), c.esperado);
        EXPECT_TRUE(impressora.jobs().empty());
    }
}

// The last letter is the one that tells the encodings apart: two bytes, C3 A3, in UTF-8 and the
// single byte E3 in the ANSI form.
const QByteArray utf8("Presunto cozido \xC3\xA3");
const QByteArray ansi("Presunto cozido \xE3");

// "lpt2" in small letters must find the LPT2 entry and go on to the printer's address, while LPT3
// leads to the label file. The other two cases give an address and a path directly, with no
// mapping.
INSTANTIATE_TEST_SUITE_P(
    Casos, CanaisPorta,
    testing::ValuesIn(std::vector<Caso>{
        {"lptMapeadaParaRede", "lpt2", CodificacaoCanal::Utf8, Destino::Impressora, utf8},
        {"enderecoRedeDireto", "tcp://127.0.0.1:{porta}", CodificacaoCanal::Ansi, Destino::Impressora, ansi},
        {"lptMapeadaParaArquivo", "LPT3", CodificacaoCanal::Ansi, Destino::Arquivo, ansi},
        {"caminhoDireto", "{arquivo}", CodificacaoCanal::Utf8, Destino::Arquivo, utf8},
    }),
    [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

} // namespace
