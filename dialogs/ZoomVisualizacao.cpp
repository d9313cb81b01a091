/*
 * Turns each caption of the preview's zoom list into a mode and factor; the three named captions
 * are matched letter for letter, so changing one in ItensZoom alone makes ZoomDoItem throw.
 */
#include "ZoomVisualizacao.h"

#include <stdexcept>

QStringList ItensZoom()
{
    return {QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"), QStringLiteral("Tamanho Normal"),
            QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
            QStringLiteral("100%"), QStringLiteral("150%")};
}

ZoomVisualizacao ZoomDoItem(QStringView item)
{
    if (item == u"Largura da Página")
        return {QPrintPreviewWidget::FitToWidth, 0};
    if (item == u"Página Inteira")
        return {QPrintPreviewWidget::FitInView, 0};
    if (item == u"Tamanho Normal")
        return {QPrintPreviewWidget::CustomZoom, 1.0};
    bool numero = false;
    // "75%" loses its sign, parses as 75 and gives 0.75; without the sign numero stays false.
    const int porcento = item.endsWith(u'%') ? item.chopped(1).toInt(&numero) : 0;
    if (!numero || porcento <= 0)
        throw std::invalid_argument("item de zoom desconhecido: " + item.toString().toStdString());
    return {QPrintPreviewWidget::CustomZoom, porcento / 100.0};
}
