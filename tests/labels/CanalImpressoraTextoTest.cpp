// Text printed in text mode goes through Qt's printing to the current printer's queue. Qt hands
// CUPS a PDF; on a raw queue the printer receives it as is, so the text is read back from it.
#include "CanalImpressoraTexto.h"
#include "ImpressoraAtual.h"
#include "ImpressorasVirtuais.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// QPrinter needs a GUI application object; the offscreen platform needs no display.
class AplicacaoQt : public testing::Environment {
public:
    void SetUp() override
    {
        // A platform already chosen in the environment is kept. The variable has to be set before
        // the application object is built, because QGuiApplication loads its platform plugin in
        // its constructor.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        aplicacao_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    // Ends the application as soon as the last test is over, not when googletest later deletes the
    // environment object.
    void TearDown() override { aplicacao_.reset(); }

private:
    // QGuiApplication takes argc by reference and needs argc and argv for its whole life, so they
    // are members. They are declared before aplicacao_ and therefore outlive it.
    int argc_ = 1;
    char nome_[16] = "labels_tests";
    char* argv_[2] = {nome_, nullptr};
    std::unique_ptr<QGuiApplication> aplicacao_;
};

// Registered during static initialization, before the tests run. googletest owns the object from
// here on, so nothing in this code deletes it.
[[maybe_unused]] testing::Environment* const aplicacaoQt = testing::AddGlobalTestEnvironment(new AplicacaoQt);

// The text of a PDF job, pages separated by form feeds (pdftotext comes with cups-filters).
QString textoDoPdf(const QByteArray& pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        ADD_FAILURE() << "pdftotext not found; it is installed with the cups package (cups-filters)";
        return {};
    }
    QTemporaryFile arquivo;
    // The flush matters: pdftotext is another process that opens the file by name, and it would
    // miss bytes still held in this object's buffer.
    if (!arquivo.open() || arquivo.write(pdf) != pdf.size() || !arquivo.flush()) {
        ADD_FAILURE() << "cannot write the job to a temporary file";
        return {};
    }
    QProcess processo;
    // The last argument, a dash, makes pdftotext write to standard output, which is read back
    // below.
    processo.start(pdftotext, {QStringLiteral("-layout"), arquivo.fileName(), QStringLiteral("-")});
    if (!processo.waitForFinished(30000) || processo.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << processo.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(processo.readAllStandardOutput());
}

class CanalTexto : public ImpressorasVirtuais {};

TEST_F(CanalTexto, PrintsEachLineOnTheCurrentPrinterAsPdf)
{
    DefinirImpressoraAtual(filaGenerica);
    const std::size_t anteriores = generica().jobs().size();
    CanalImpressoraTexto canal;

    canal.abrir();
    // The two calls split the word "Linguiça", so text without a line end must be continued by the
    // next call. The input also mixes CR LF and LF, and both must end a line.
    canal.escrever(QStringLiteral("PESO LIQUIDO 12,500 KG\r\nLingui"));
    canal.escrever(QStringLiteral("ça de lombo\nLOTE 0042\n"));
    canal.fechar();

    const QByteArray trabalho = proximoTrabalho(generica(), anteriores);
    ASSERT_TRUE(trabalho.startsWith("%PDF")) << trabalho.left(64).toStdString();
    const QStringList linhas = textoDoPdf(trabalho).split(QLatin1Char('\n'));
    QStringList naoVazias;
    for (const QString& l : linhas) {
        // The layout mode may add blank lines and margins, and trimming also removes the form feed
        // that ends a page.
        if (!l.trimmed().isEmpty())
            naoVazias.append(l.trimmed());
    }
    EXPECT_EQ(naoVazias, (QStringList{QStringLiteral("PESO LIQUIDO 12,500 KG"),
                                      QStringLiteral("Linguiça de lombo"), QStringLiteral("LOTE 0042")}));
}

TEST_F(CanalTexto, StartsANewPageWhenOneIsFull)
{
    DefinirImpressoraAtual(filaGenerica);
    const std::size_t anteriores = generica().jobs().size();
    constexpr int totalLinhas = 300;
    CanalImpressoraTexto canal;

    canal.abrir();
    for (int i = 1; i <= totalLinhas; ++i)
        canal.escrever(QStringLiteral("LINHA %1\n").arg(i, 3, 10, QLatin1Char('0')));
    canal.fechar();

    const QString texto = textoDoPdf(proximoTrabalho(generica(), anteriores));
    const QStringList paginas = texto.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // The exact number of pages depends on font and paper, so only a second page is required.
    ASSERT_GE(paginas.size(), 2);
    QStringList impressas;
    for (const QString& pagina : paginas) {
        for (const QString& l : pagina.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!l.trimmed().isEmpty())
                impressas.append(l.trimmed());
        }
    }
    // The total over all pages shows a line lost or repeated at a page break.
    ASSERT_EQ(impressas.size(), totalLinhas);
    EXPECT_EQ(impressas.first(), QStringLiteral("LINHA 001"));
    EXPECT_EQ(impressas.last(), QStringLiteral("LINHA 300"));
}

TEST_F(CanalTexto, OpeningOnAPrinterNotInstalledFailsInSelection)
{
    DefinirImpressoraAtual(QStringLiteral("Nao_Instalada"));
    CanalImpressoraTexto canal;

    try {
        canal.abrir();
        FAIL() << "abrir accepted a printer that is not installed";
    } catch (const EFalhaCanal& falha) {
        EXPECT_EQ(falha.etapa(), EtapaCanal::Selecao) << falha.detalhe().toStdString();
    }
}

} // namespace
