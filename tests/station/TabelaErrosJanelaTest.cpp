// The station window's "Tabela de Erros" button: the table of error codes in the report preview,
// paged, zoomed and printed to a PDF whose pages are read back; the company logo is read from the
// database once in the window's life, however often the table is shown.
#include "EstacaoTeste.h"
#include "../dialogs/ObservadorJanela.h"
#include "FerramentasPdf.h"
#include "TDatabase.h"
#include "TF_Preview.h"
#include "TNumEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolButton>

namespace {

// The table holds 30 rows of 10.848 mm under a 25.4 mm header and over a 4.763 mm footer on
// Letter paper with 6.35 mm margins: 21 rows on a page, so two pages.
constexpr int kPaginas = 2;

int escuros(const QImage& imagem)
{
    int n = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            n += qGray(imagem.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

} // namespace

TEST_F(EstacaoTeste, TabelaDeErrosNaVisualizacaoEImpressaEmPdf)
{
    int leiturasLogotipo = 0;
    banco->setStatementLog([&](const TStatementLogEntry& e) {
        leiturasLogotipo += e.sql.contains(QStringLiteral("SELECT LOGOTIPO")) ? 1 : 0;
    });
    abrirJanela();
    const QString pdf = pasta.filePath(QStringLiteral("tabela_erros.pdf"));
    QString status;
    bool ativa = false;
    bool focoNaLista = false;
    QString itemZoom;
    QPrintPreviewWidget::ZoomMode modoZoom = QPrintPreviewWidget::FitToWidth;
    double zoom = 0;
    double paginaFinal = 0;
    ObservadorJanela<TF_Preview> visualizacao([&](TF_Preview& preview) {
        QTest::mouseClick(preview.SpeedButton6, Qt::LeftButton);
        paginaFinal = preview.NumEdit1->Value();
        status = preview.L_Status->text();
        // As the operator does: Ctrl+Z to the zoom list, then the item's first key. The focus
        // lands only in the active window, which a slow start may not have made it yet.
        ativa = QTest::qWaitForWindowActive(&preview);
        QTest::keyClick(&preview, Qt::Key_Z, Qt::ControlModifier);
        focoNaLista = preview.AdrockComboBox1->hasFocus();
        QTest::keyClick(preview.AdrockComboBox1, Qt::Key_5);
        itemZoom = preview.AdrockComboBox1->currentText();
        modoZoom = preview.ppViewer1->zoomMode();
        zoom = preview.ppViewer1->zoomFactor();
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdf);
        preview.Imprimir(impressora);
        QTest::mouseClick(preview.B_Sair, Qt::LeftButton);
    });
    QTest::mouseClick(janela->btnTabelaErros, Qt::LeftButton);
    ASSERT_TRUE(visualizacao.apareceu());
    EXPECT_EQ(paginaFinal, kPaginas);
    EXPECT_EQ(status, QStringLiteral("Página %1 de %1").arg(kPaginas));
    EXPECT_TRUE(ativa);
    EXPECT_TRUE(focoNaLista);
    EXPECT_EQ(itemZoom, QStringLiteral("50%"));
    EXPECT_EQ(modoZoom, QPrintPreviewWidget::CustomZoom);
    EXPECT_DOUBLE_EQ(zoom, 0.5);

    ASSERT_EQ(FerramentasPdf::Paginas(pdf), kPaginas);
    EXPECT_GT(escuros(FerramentasPdf::ImagemPagina(pdf, 1, 50)), 1000);
    const QString primeira = FerramentasPdf::TextoPagina(pdf, 1);
    EXPECT_TRUE(primeira.contains(QStringLiteral("Tabela de Erros do PLC / ERP")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("ERROR_0001")));
    EXPECT_FALSE(FerramentasPdf::TextoPagina(pdf, 2).contains(QStringLiteral("ERROR_0023")));
    EXPECT_TRUE(FerramentasPdf::TextoPagina(pdf, 2).contains(QStringLiteral("ERROR_9999")));

    // Shown again in the same window: the rows are read again, the logo is not.
    ObservadorJanela<TF_Preview> outraVez([](TF_Preview& preview) { QTest::mouseClick(preview.B_Sair, Qt::LeftButton); });
    QTest::mouseClick(janela->btnTabelaErros, Qt::LeftButton);
    ASSERT_TRUE(outraVez.apareceu());
    EXPECT_EQ(leiturasLogotipo, 1);
    banco->setStatementLog({});
}
