/*
 * Builds one report element as a value in millimetres and paints or measures it at a device's
 * scale. Texto, Linha and Imagem fill the fields their kind uses and set tipo_, by which Pintar
 * and AlturaNecessaria choose what to do. Measuring and painting text share FonteTexto,
 * OpcoesTexto and Interior, so a change to one of these affects both alike. Moving an element
 * stays in millimetres; pixels appear only while painting or measuring.
 */
#include "ElementoRelatorio.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <limits>

namespace {

constexpr double kPontosPorPolegada = 72.0;
constexpr double kMmPorPolegada = 25.4;

QRectF EmPixels(const QRectF& mm, double pixelsPorMm)
{
    return {mm.x() * pixelsPorMm, mm.y() * pixelsPorMm, mm.width() * pixelsPorMm, mm.height() * pixelsPorMm};
}

double PontosEmPixels(double pontos, double pixelsPorMm)
{
    // 72 points make an inch of 25.4 mm: at 10 pixels per millimetre, 36 points are 12.7 mm and so
    // 127 pixels.
    return pontos / kPontosPorPolegada * kMmPorPolegada * pixelsPorMm;
}

} // namespace

double PixelsPorMm(const QPaintDevice& dispositivo)
{
    // The vertical resolution serves for both axes; 254 dots per inch give 10 pixels per
    // millimetre.
    return dispositivo.logicalDpiY() / kMmPorPolegada;
}

TElementoRelatorio TElementoRelatorio::Texto(const QRectF& caixa, const QString& texto, const TFonteRelatorio& fonte,
                                             Qt::Alignment alinhamento, bool quebraLinha, double margemInterna,
                                             const TBordasRelatorio& bordas)
{
    TElementoRelatorio e;
    e.tipo_ = TTipo::Texto;
    e.caixa_ = caixa;
    e.texto_ = texto;
    e.fonte_ = fonte;
    e.alinhamento_ = alinhamento;
    e.quebraLinha_ = quebraLinha;
    e.margemInterna_ = margemInterna;
    e.bordas_ = bordas;
    return e;
}

TElementoRelatorio TElementoRelatorio::Linha(const QPointF& inicio, const QPointF& fim, double espessura)
{
    TElementoRelatorio e;
    e.tipo_ = TTipo::Linha;
    // A line running leftwards or upwards would give a box of negative size, so the box is
    // normalized while the end points stay as given.
    e.caixa_ = QRectF(inicio, fim).normalized();
    e.inicioLinha_ = inicio;
    e.fimLinha_ = fim;
    e.espessuraLinha_ = espessura;
    return e;
}

TElementoRelatorio TElementoRelatorio::Imagem(const QRectF& caixa, const QImage& imagem)
{
    TElementoRelatorio e;
    e.tipo_ = TTipo::Imagem;
    e.caixa_ = caixa;
    e.imagem_ = imagem;
    return e;
}

TElementoRelatorio TElementoRelatorio::Deslocado(const QPointF& deslocamento) const
{
    // Works on a copy, so the same element can be placed again elsewhere. The box and the end
    // points move together because lines are painted from the points, while caixa() reports the
    // box.
    TElementoRelatorio e = *this;
    e.caixa_.translate(deslocamento);
    e.inicioLinha_ += deslocamento;
    e.fimLinha_ += deslocamento;
    return e;
}

void TElementoRelatorio::Pintar(QPainter& painter, double pixelsPorMm) const
{
    switch (tipo_) {
    case TTipo::Texto:
        // Borders come after the text and so lie over it. An empty text ends PintarTexto early but
        // still gets its borders.
        PintarTexto(painter, pixelsPorMm);
        PintarBordas(painter, pixelsPorMm);
        break;
    case TTipo::Linha:
        painter.setPen(QPen(Qt::black, PontosEmPixels(espessuraLinha_, pixelsPorMm)));
        painter.drawLine(inicioLinha_ * pixelsPorMm, fimLinha_ * pixelsPorMm);
        break;
    case TTipo::Imagem:
        if (!imagem_.isNull())
            painter.drawImage(EmPixels(caixa_, pixelsPorMm), imagem_);
        break;
    }
}

double TElementoRelatorio::AlturaNecessaria(const QPaintDevice& dispositivo) const
{
    if (tipo_ != TTipo::Texto)
        return caixa_.height();
    const double pixelsPorMm = PixelsPorMm(dispositivo);
    // The same font, flags and width as painting: the lines measured are the lines painted.
    const QFontMetricsF medidas(FonteTexto(), &dispositivo);
    const QRectF interior = Interior(pixelsPorMm);
    // Keeps the inner width and makes the height practically unlimited, so that only the width
    // decides where lines break.
    const QRectF livre(interior.topLeft(), QSizeF(interior.width(), std::numeric_limits<int>::max()));
    const double texto = texto_.isEmpty() ? 0 : medidas.boundingRect(livre, OpcoesTexto(), texto_).height();
    // The measured pixels go back to millimetres before the top and bottom margins are added: 80
    // pixels at 10 per millimetre with a margin of 1 need 10 mm. An empty text needs the margins
    // alone.
    return texto / pixelsPorMm + 2 * margemInterna_;
}

QFont TElementoRelatorio::FonteTexto() const
{
    QFont fonte(fonte_.familia);
    // Points are resolved against the device's resolution, so the size is the same on paper,
    // in a PDF and in the preview.
    fonte.setPointSizeF(fonte_.pontos);
    fonte.setBold(fonte_.negrito);
    fonte.setItalic(fonte_.italico);
    return fonte;
}

int TElementoRelatorio::OpcoesTexto() const
{
    // Qt takes the alignment and the text flags combined in a single int.
    return int(alinhamento_) | (quebraLinha_ ? Qt::TextWordWrap : Qt::TextDontClip);
}

QRectF TElementoRelatorio::Interior(double pixelsPorMm) const
{
    // The margin is taken off in millimetres, before scaling: a box of 40 by 10 with a margin of 1
    // leaves 38 by 8, or 380 by 80 pixels at 10 per millimetre.
    return EmPixels(caixa_.adjusted(margemInterna_, margemInterna_, -margemInterna_, -margemInterna_), pixelsPorMm);
}

void TElementoRelatorio::PintarTexto(QPainter& painter, double pixelsPorMm) const
{
    if (texto_.isEmpty())
        return;
    painter.setFont(FonteTexto());
    painter.setPen(fonte_.cor);
    const QRectF interior = Interior(pixelsPorMm);
    if (quebraLinha_) {
        // Wrapped text that needs more lines than the inner area holds may use the inner margin,
        // but stays inside its box rather than running over the next row.
        painter.save();
        painter.setClipRect(EmPixels(caixa_, pixelsPorMm));
        painter.drawText(interior, OpcoesTexto(), texto_);
        // Lifts the clip before the borders are drawn. A border is centred on the box's edge, so
        // the clip would cut off its outer half.
        painter.restore();
    } else {
        painter.drawText(interior, OpcoesTexto(), texto_);
    }
}

void TElementoRelatorio::PintarBordas(QPainter& painter, double pixelsPorMm) const
{
    const QRectF r = EmPixels(caixa_, pixelsPorMm);
    const auto lado = [&](double pontos, QPointF a, QPointF b) {
        // Zero has to be skipped here, because Qt draws a pen of width 0 as a one-pixel line.
        if (pontos <= 0)
            return;
        // The square cap carries each line half its width past its end, so two borders meeting at
        // a corner leave no notch.
        painter.setPen(QPen(Qt::black, PontosEmPixels(pontos, pixelsPorMm), Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(a, b);
    };
    lado(bordas_.esquerda, r.topLeft(), r.bottomLeft());
    lado(bordas_.topo, r.topLeft(), r.topRight());
    lado(bordas_.direita, r.topRight(), r.bottomRight());
    lado(bordas_.base, r.bottomLeft(), r.bottomRight());
}
