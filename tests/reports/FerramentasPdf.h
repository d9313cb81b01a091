#pragma once
// Reads back a PDF a test printed, through the poppler command-line tools. A tool that cannot be
// run throws with the reason, so the test fails instead of passing unchecked.
#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

// A word pdftotext found, its box in points from the page's top-left.
struct TPalavraPdf {
    int pagina;
    QString texto;
    QRectF caixa;
};

namespace FerramentasPdf {

int Paginas(const QString& pdf);
// Width and height in points, from pdfinfo.
QSizeF TamanhoPagina(const QString& pdf);
// The text of one page, in reading order.
QString TextoPagina(const QString& pdf, int pagina);
std::vector<TPalavraPdf> Palavras(const QString& pdf);
// The names of the fonts the document uses, from pdffonts.
QStringList Fontes(const QString& pdf);
// The page as an image at the given resolution, from pdftoppm.
QImage ImagemPagina(const QString& pdf, int pagina, int dpi);

} // namespace FerramentasPdf
