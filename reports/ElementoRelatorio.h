#pragma once
// TElementoRelatorio: one thing a report band shows (text in a box, a bordered cell, a line or an
// image), placed in millimetres. Bands build their elements relative to the band; the band layout
// moves them onto the page, and only then are they painted, so a page's elements can be checked
// before anything reaches the printer.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class QFont;
class QPaintDevice;
class QPainter;

struct TFonteRelatorio {
    QString familia;
    double pontos = 10;
    bool negrito = false;
    QColor cor = Qt::black;
    bool italico = false;
};

// Border widths in points; 0 leaves that side without a border.
struct TBordasRelatorio {
    double esquerda = 0;
    double topo = 0;
    double direita = 0;
    double base = 0;

    static TBordasRelatorio Todas(double pontos) { return {pontos, pontos, pontos, pontos}; }
};

class TElementoRelatorio {
public:
    // Text in a box, aligned inside the box less its inner margin (mm). Text without word wrap
    // that is wider than its box is not cut: it runs past the box on the side away from its
    // alignment, as a page number growing to the left of its right edge. Wrapped text may use the
    // inner margin but is cut at its box.
    static TElementoRelatorio Texto(const QRectF& caixa, const QString& texto, const TFonteRelatorio& fonte,
                                    Qt::Alignment alinhamento, bool quebraLinha = false, double margemInterna = 0,
                                    const TBordasRelatorio& bordas = {});
    // A straight line between two points, its width in points.
    static TElementoRelatorio Linha(const QPointF& inicio, const QPointF& fim, double espessura);
    // An image stretched to fill the box; a null image leaves the box empty.
    static TElementoRelatorio Imagem(const QRectF& caixa, const QImage& imagem);

    // In millimetres; a line's box runs from its start to its end.
    QRectF caixa() const { return caixa_; }
    const QString& texto() const { return texto_; }

    // The height (mm) a text needs for all its lines at its box's width, inner margin included,
    // measured with the font metrics of the device it is painted on, so a box of that height
    // shows every line painting breaks the text into. Other elements need their box's height.
    double AlturaNecessaria(const QPaintDevice& dispositivo) const;

    TElementoRelatorio Deslocado(const QPointF& deslocamento) const;
    // The painter's origin is where the element's coordinates start; pixelsPorMm comes from the
    // printer's resolution.
    void Pintar(QPainter& painter, double pixelsPorMm) const;

private:
    enum class TTipo { Texto, Linha, Imagem };

    TElementoRelatorio() = default;

    QFont FonteTexto() const;
    int OpcoesTexto() const;
    // The box less its inner margin, in device pixels.
    QRectF Interior(double pixelsPorMm) const;
    void PintarTexto(QPainter& painter, double pixelsPorMm) const;
    void PintarBordas(QPainter& painter, double pixelsPorMm) const;

    TTipo tipo_ = TTipo::Texto;
    QRectF caixa_;
    QPointF inicioLinha_;
    QPointF fimLinha_;
    QString texto_;
    TFonteRelatorio fonte_;
    Qt::Alignment alinhamento_;
    bool quebraLinha_ = false;
    double margemInterna_ = 0;
    TBordasRelatorio bordas_;
    double espessuraLinha_ = 0;
    QImage imagem_;
};

// Device pixels in a millimetre: the scale elements are painted and measured at.
double PixelsPorMm(const QPaintDevice& dispositivo);
