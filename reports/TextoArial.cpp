/*
 * Picks the font family of the report texts and gives single-line texts a box whose height follows
 * from the font size.
 */
#include "TextoArial.h"

#include <QFontDatabase>

namespace {

QString FamiliaArial()
{
    // The installed families are searched once, on the first call.
    static const QString familia = QFontDatabase::families().contains(QStringLiteral("Arial"), Qt::CaseInsensitive)
                                       ? QStringLiteral("Arial")
                                       : QStringLiteral("Liberation Sans");
    return familia;
}

// Line height of 1.2 times the point size, turned from 1/72 inch into millimetres: 8 pt gives
// 3.387 mm.
double AlturaUmaLinha(double pontos)
{
    return pontos * 1.2 / 72.0 * 25.4;
}

} // namespace

TFonteRelatorio FonteArial(double pontos, bool negrito, bool italico, QColor cor)
{
    return {FamiliaArial(), pontos, negrito, cor, italico};
}

TElementoRelatorio TextoUmaLinha(double esquerda, double topo, double largura, const QString& texto,
                                 const TFonteRelatorio& fonte, Qt::Alignment alinhamento)
{
    return TElementoRelatorio::Texto(QRectF(esquerda, topo, largura, AlturaUmaLinha(fonte.pontos)), texto, fonte,
                                     alinhamento);
}
