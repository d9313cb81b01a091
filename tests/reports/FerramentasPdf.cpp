/*
 * Runs poppler's command-line tools on a PDF and turns what they print, or the image they write,
 * into Qt values. Each function starts its own process through Executar and keeps nothing between
 * calls, so the PDF must be completely written before the first one. Executar throws
 * std::runtime_error when a tool does not start, crashes or exits with an error code. The
 * functions that parse fields, XML or an image throw as well when the output cannot be read.
 */
#include "FerramentasPdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <stdexcept>

namespace {

// The arguments go to the program as a list, without a shell, so paths with spaces need no
// quoting.
QString Executar(const QString& programa, const QStringList& argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForStarted())
        throw std::runtime_error(programa.toStdString() + " could not be run (" +
                                 processo.errorString().toStdString() + "); install poppler-utils");
    // -1 removes the default limit of 30 seconds, after which the code below would look at a
    // process still running; a tool that hangs therefore hangs the test.
    processo.waitForFinished(-1);
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        throw std::runtime_error(programa.toStdString() + " failed: " +
                                 QString::fromUtf8(processo.readAllStandardError()).toStdString());
    return QString::fromUtf8(processo.readAllStandardOutput());
}

QString CampoPdfinfo(const QString& pdf, const QString& campo)
{
    // campo enters the pattern unescaped and must hold no regex characters. MultilineOption lets ^
    // and $ match at each line, so "Pages:   2" among the other lines gives "2".
    const QRegularExpression linha(QStringLiteral("^") + campo + QStringLiteral(":\\s*(.*)$"),
                                   QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = linha.match(Executar(QStringLiteral("pdfinfo"), {pdf}));
    if (!m.hasMatch())
        throw std::runtime_error("pdfinfo gave no " + campo.toStdString() + " for " + pdf.toStdString());
    return m.captured(1).trimmed();
}

} // namespace

int FerramentasPdf::Paginas(const QString& pdf)
{
    // toInt gives 0 for a value that is not a number, without throwing.
    return CampoPdfinfo(pdf, QStringLiteral("Pages")).toInt();
}

QSizeF FerramentasPdf::TamanhoPagina(const QString& pdf)
{
    // Not anchored at the end, because pdfinfo may add the paper's name: "595.28 x 841.89 pts
    // (A4)" gives 595.28 and 841.89.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^([\\d.]+) x ([\\d.]+) pts"))
            .match(CampoPdfinfo(pdf, QStringLiteral("Page size")));
    if (!m.hasMatch())
        throw std::runtime_error("pdfinfo gave an unreadable page size for " + pdf.toStdString());
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

QString FerramentasPdf::TextoPagina(const QString& pdf, int pagina)
{
    const QString n = QString::number(pagina);
    // Equal first and last pages select just one. The final "-" sends the text to standard output;
    // without it pdftotext would write a file and Executar would return nothing.
    return Executar(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf,
                                                  QStringLiteral("-")});
}

std::vector<TPalavraPdf> FerramentasPdf::Palavras(const QString& pdf)
{
    QXmlStreamReader xml(Executar(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    std::vector<TPalavraPdf> palavras;
    int pagina = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QStringLiteral("page")) {
            // The page number comes from counting the page elements, from 1, since a word does not
            // carry it.
            ++pagina;
        } else if (xml.name() == QStringLiteral("word")) {
            // Read before readElementText, which moves the reader on to the closing tag, where the
            // attributes are gone.
            const auto a = xml.attributes();
            const QPointF inicio(a.value(QStringLiteral("xMin")).toDouble(), a.value(QStringLiteral("yMin")).toDouble());
            const QPointF fim(a.value(QStringLiteral("xMax")).toDouble(), a.value(QStringLiteral("yMax")).toDouble());
            palavras.push_back({pagina, xml.readElementText(), QRectF(inicio, fim)});
        }
    }
    // atEnd is also true after a parse error, so without this check broken output would pass for a
    // shorter list of words.
    if (xml.hasError())
        throw std::runtime_error("pdftotext -bbox gave unreadable output: " + xml.errorString().toStdString());
    return palavras;
}

QStringList FerramentasPdf::Fontes(const QString& pdf)
{
    // The first two lines are the table's heading; the name is the first column.
    QStringList linhas = Executar(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts);
    QStringList nomes;
    // A PDF without fonts gives an empty list. A subset's prefix stays in the name, as in
    // "ABCDEF+LiberationSans".
    for (qsizetype i = 2; i < linhas.size(); ++i)
        nomes << linhas[i].section(u' ', 0, 0);
    return nomes;
}

QImage FerramentasPdf::ImagemPagina(const QString& pdf, int pagina, int dpi)
{
    QTemporaryDir pasta;
    const QString n = QString::number(pagina);
    const QString prefixo = pasta.filePath(QStringLiteral("pagina"));
    // With -singlefile the output is exactly prefixo plus ".png"; otherwise pdftoppm would add the
    // page number to the name and the load below would miss it.
    Executar(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                          QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                                          QStringLiteral("-singlefile"), pdf, prefixo});
    // The pixels are loaded into memory here, so the image outlives pasta, which deletes its files
    // on return.
    QImage imagem(prefixo + QStringLiteral(".png"));
    if (imagem.isNull())
        throw std::runtime_error("pdftoppm wrote no readable image for " + pdf.toStdString());
    return imagem;
}
