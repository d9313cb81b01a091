// The preview's zoom list: each item in its order and the zoom it asks of the viewer; a text that
// is no item is refused rather than read as some zoom.
#include "ZoomVisualizacao.h"

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>

namespace {

// The table is the expected list in display order: row i must match item i of ItensZoom(), and the
// same text then goes through ZoomDoItem, so adding, removing or moving an item means changing its
// row too.
TEST(ZoomVisualizacao, cadaItemDaListaPedeSeuZoom)
{
    // fator is a ratio, so "25%" expects 0.25; the 0 in the two fit rows is only a filler that the
    // loop never compares.
    const struct {
        QString item;
        QPrintPreviewWidget::ZoomMode modo;
        double fator;
    } casos[] = {
        {QStringLiteral("Largura da Página"), QPrintPreviewWidget::FitToWidth, 0},
        {QStringLiteral("Página Inteira"), QPrintPreviewWidget::FitInView, 0},
        {QStringLiteral("Tamanho Normal"), QPrintPreviewWidget::CustomZoom, 1.0},
        {QStringLiteral("10%"), QPrintPreviewWidget::CustomZoom, 0.1},
        {QStringLiteral("25%"), QPrintPreviewWidget::CustomZoom, 0.25},
        {QStringLiteral("50%"), QPrintPreviewWidget::CustomZoom, 0.5},
        {QStringLiteral("75%"), QPrintPreviewWidget::CustomZoom, 0.75},
        {QStringLiteral("100%"), QPrintPreviewWidget::CustomZoom, 1.0},
        {QStringLiteral("150%"), QPrintPreviewWidget::CustomZoom, 1.5},
    };
    const QStringList itens = ItensZoom();
    // Must stop the test on a mismatch, since the loop runs to itens.size() and a longer list
    // would index past the end of casos.
    ASSERT_EQ(itens.size(), qsizetype(std::size(casos)));
    for (qsizetype i = 0; i < itens.size(); ++i) {
        SCOPED_TRACE(casos[i].item.toStdString());
        EXPECT_EQ(itens[i], casos[i].item);
        const ZoomVisualizacao zoom = ZoomDoItem(casos[i].item);
        EXPECT_EQ(zoom.modo, casos[i].modo);
        if (casos[i].modo == QPrintPreviewWidget::CustomZoom) {
            EXPECT_DOUBLE_EQ(zoom.fator, casos[i].fator);
        }
    }
}

TEST(ZoomVisualizacao, textoQueNaoEhItemEhRecusado)
{
    // "50" lacks the percent sign, "0%" and "-50%" are numbers but not positive, and "Largura" is
    // only the start of a real item, so matching by prefix would fail here.
    for (const char16_t* texto : {u"", u"%", u"abc%", u"0%", u"-50%", u"50", u"Largura"}) {
        SCOPED_TRACE(QString::fromUtf16(texto).toStdString());
        EXPECT_THROW(ZoomDoItem(texto), std::invalid_argument);
    }
}

} // namespace
