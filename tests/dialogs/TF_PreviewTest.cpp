// The report preview window around Qt's preview widget, driven by real key and mouse events on a
// three-page report: the navigation buttons, the page field (going to a typed page, clamped to
// the report's pages; its scroll keys within a page and across pages), the zoom list, the report
// generated once per showing, the shortcuts, printing to a PDF file, a failing report reaching
// the error handler, and Execute as a modal, maximised window.
#include "../peripherals/AplicacaoTeste.h"
#include "ObservadorJanela.h"
#include "SeparadorDecimalTeste.h"
#include "TF_Preview.h"
#include "TNumEdit.h"
#include "TRelatorio.h"
#include "TratadorExcecoes.h"
#include "ZoomVisualizacao.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Numbered A5 portrait pages, taller than the window at page width; counts the times it was painted and, when asked, fails after its
// first page as a report whose data went missing would.
class RelatorioNumerado : public TRelatorio {
public:
    explicit RelatorioNumerado(int paginas) : paginas_(paginas) {}

    void ConfigurarPagina(QPrinter& impressora) const override
    {
        impressora.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait,
                                             QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    }

    // The painter starts on page 1, so newPage is called only before page 2 and later ones. When
    // falhar is set, the exception leaves after page 1 is drawn and before page 2 begins, so a
    // three-page report ends with one page; a one-page report would not fail at all.
    int Imprimir(QPrinter& impressora) override
    {
        // Counted before anything is painted, so a run that throws counts as well.
        ++chamadas;
        QPainter pintor(&impressora);
        QFont fonte = pintor.font();
        fonte.setPointSize(48);
        pintor.setFont(fonte);
        for (int pagina = 1; pagina <= paginas_; ++pagina) {
            if (pagina > 1) {
                if (falhar)
                    throw std::runtime_error("Dados do relatório indisponíveis");
                impressora.newPage();
            }
            // The painter's origin is already the corner of the printable area, so only the size
            // of pageRect is used; adding its position would shift the text by the margins.
            pintor.drawText(QRect(QPoint(0, 0), impressora.pageRect(QPrinter::DevicePixel).size().toSize()),
                            Qt::AlignCenter, QStringLiteral("Página %1").arg(pagina));
        }
        return paginas_;
    }

    int chamadas = 0;
    bool falhar = false;

private:
    int paginas_;
};

// The report belongs to the fixture and not to the window, so its counter keeps running when
// mostrar builds a second window in the same test. Exceptions that reach the application's handler
// are collected as messages in erros.
class TF_PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AplicacaoTeste();
        // The handler captures this fixture, so it may not stay installed after the test; the
        // previous one is kept to be put back.
        tratadorAnterior_ = DefinirTratadorExcecoes([this](QObject*, const std::exception& e) {
            erros << MensagemExcecao(e);
        });
    }
    void TearDown() override { DefinirTratadorExcecoes(tratadorAnterior_); }

    // The window shown (not modally) with the report, active, the pages laid out.
    void mostrar()
    {
        // A window from an earlier call is destroyed here, so the new one starts with its own
        // focus, zoom and Executed flag.
        janela = std::make_unique<TF_Preview>();
        janela->Anexar(relatorio);
        // An A5 page is about 1.4 times as tall as it is wide, so fitted to this width it is much
        // taller than the 600 pixels of height. The scroll key tests depend on that.
        janela->resize(900, 600);
        janela->show();
        ativar();
        QCoreApplication::processEvents();
    }

    // Active as the application sees it, so the focus and the shortcuts work.
    void ativar()
    {
        janela->activateWindow();
        QApplication::setActiveWindow(janela.get());
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == janela.get(); }));
    }

    int pagina() const { return janela->ppViewer1->currentPage(); }
    QScrollBar* vertical() const
    {
        // Qt's preview widget has no public access to its scroll bars, so they are reached through
        // the scroll area inside it.
        return janela->ppViewer1->findChild<QAbstractScrollArea*>()->verticalScrollBar();
    }
    QScrollBar* horizontal() const
    {
        return janela->ppViewer1->findChild<QAbstractScrollArea*>()->horizontalScrollBar();
    }
    void tecla(Qt::Key k, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
    {
        // The key is sent to the page field whether or not it has the focus, so tests that need
        // the focus there click the field first.
        QTest::keyClick(janela->NumEdit1, k, modificadores);
    }
    void clicarNoCampo()
    {
        // The first entry into the field after the window is shown generates the report again, so
        // this click can raise relatorio.chamadas or add an entry to erros.
        QTest::mouseClick(janela->NumEdit1, Qt::LeftButton, {}, janela->NumEdit1->rect().center());
        ASSERT_TRUE(janela->NumEdit1->hasFocus());
    }

    SeparadorDecimalTeste virgula{u','};
    RelatorioNumerado relatorio{3};
    // Declared after relatorio, so the window is destroyed before the report attached to it.
    std::unique_ptr<TF_Preview> janela;
    QStringList erros;

private:
    TTratadorExcecoes tratadorAnterior_;
};

TEST_F(TF_PreviewTest, botoesDeNavegacaoMudamAPaginaOCampoEOStatus)
{
    mostrar();
    ASSERT_EQ(janela->ppViewer1->pageCount(), 3);
    EXPECT_EQ(janela->L_Status->text(), QStringLiteral("Página 1 de 3"));

    struct Passo {
        const char* nome;
        QToolButton* TF_Preview::*botao;
        int pagina;
    };
    // Each step starts from the page the one before it left: 3, 3, 2, 1, 1, 2. The two that repeat
    // a page are the buttons pressed at either end of the report.
    const Passo passos[] = {
        {"ultima", &TF_Preview::SpeedButton6, 3}, {"proxima depois da ultima", &TF_Preview::SpeedButton5, 3},
        {"anterior", &TF_Preview::SpeedButton4, 2}, {"primeira", &TF_Preview::SpeedButton3, 1},
        {"anterior da primeira", &TF_Preview::SpeedButton4, 1}, {"proxima", &TF_Preview::SpeedButton5, 2},
    };
    for (const Passo& passo : passos) {
        SCOPED_TRACE(passo.nome);
        // unique_ptr has no ->* operator, so the raw pointer is needed to reach the button through
        // its member pointer.
        QTest::mouseClick(janela.get()->*passo.botao, Qt::LeftButton);

        EXPECT_EQ(pagina(), passo.pagina);
        EXPECT_EQ(janela->NumEdit1->text(), QString::number(passo.pagina));
        EXPECT_EQ(janela->L_Status->text(), QStringLiteral("Página %1 de 3").arg(passo.pagina));
    }
}

TEST_F(TF_PreviewTest, paginaDigitadaComEnterEhMostradaDentroDoRelatorio)
{
    mostrar();
    clicarNoCampo();
    // Each value changes the page left by the one before it, so a key that did nothing would be
    // noticed: "9" goes from 1 to 3, "0" from 3 back to 1 and "-2" from 2 to 1. The field is
    // rewritten too, so after "9" it reads 3.
    struct Caso {
        QString digitado;
        int pagina;
    };
    // Beyond the last page goes to the last one; zero or negative to the first.
    const Caso casos[] = {
        {QStringLiteral("3"), 3}, {QStringLiteral("1"), 1}, {QStringLiteral("9"), 3},
        {QStringLiteral("0"), 1}, {QStringLiteral("2"), 2}, {QStringLiteral("-2"), 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.digitado.toStdString());
        // Selected so that the typed digits replace the page number in the field and are not added
        // to it.
        janela->NumEdit1->selectAll();
        QTest::keyClicks(janela->NumEdit1, caso.digitado);
        tecla(Qt::Key_Return);

        EXPECT_EQ(pagina(), caso.pagina);
        EXPECT_EQ(janela->NumEdit1->text(), QString::number(caso.pagina));
        EXPECT_EQ(janela->L_Status->text(), QStringLiteral("Página %1 de 3").arg(caso.pagina));
        EXPECT_TRUE(janela->NumEdit1->hasFocus());
    }
    // Leaving the field goes to the typed page as Enter does.
    janela->NumEdit1->selectAll();
    QTest::keyClicks(janela->NumEdit1, QStringLiteral("3"));
    QTest::keyClick(janela->NumEdit1, Qt::Key_Tab);
    EXPECT_FALSE(janela->NumEdit1->hasFocus());
    EXPECT_EQ(pagina(), 3);
}

TEST_F(TF_PreviewTest, pageDownPercorreAsPaginasEParaNaUltima)
{
    mostrar();
    clicarNoCampo();
    ASSERT_GT(vertical()->pageStep(), 0);

    const int inicio = vertical()->value();
    tecla(Qt::Key_PageDown);
    // Page Down moves ten single steps, not the scroll bar's own page step.
    EXPECT_EQ(vertical()->value(), inicio + 10 * vertical()->singleStep());
    EXPECT_EQ(pagina(), 1);

    QList<int> paginas{1};
    // A page is recorded only when it differs from the last one, so the list would show a page
    // skipped or visited twice. The limit of 500 keys ends the loop if scrolling gets stuck before
    // the bottom.
    for (int i = 0; i < 500 && vertical()->value() < vertical()->maximum(); ++i) {
        tecla(Qt::Key_PageDown);
        if (pagina() != paginas.last())
            paginas << pagina();
    }
    EXPECT_EQ(paginas, (QList<int>{1, 2, 3}));
    ASSERT_EQ(vertical()->value(), vertical()->maximum());

    // At the bottom of the last page: no next page, the last page from its top.
    tecla(Qt::Key_PageDown);
    EXPECT_EQ(pagina(), 3);
    EXPECT_LT(vertical()->value(), vertical()->maximum());
    EXPECT_EQ(janela->NumEdit1->text(), QStringLiteral("3"));
    // From the top, Page Up crosses to the bottom of the previous page.
    tecla(Qt::Key_PageUp);
    EXPECT_EQ(pagina(), 2);
    // Page 2 takes several keys to cross from its top, so reaching page 3 with a single Page Down
    // shows that Page Up had landed at the bottom of page 2.
    tecla(Qt::Key_PageDown);
    EXPECT_EQ(pagina(), 3);
}

TEST_F(TF_PreviewTest, pageUpNoTopoDaPrimeiraPaginaVaiAoFundoDela)
{
    mostrar();
    clicarNoCampo();
    ASSERT_EQ(vertical()->value(), vertical()->minimum());

    tecla(Qt::Key_PageUp);
    EXPECT_EQ(pagina(), 1);
    // This is the bottom of page 1 and not the scroll bar's maximum, because the pages lie one
    // below the other in the same scroll range.
    const int fundo = vertical()->value();
    EXPECT_GT(fundo, vertical()->minimum());

    // Page Up scrolls back within the page; at the bottom Page Down crosses to page 2.
    tecla(Qt::Key_PageUp);
    EXPECT_EQ(vertical()->value(), fundo - 10 * vertical()->singleStep());
    tecla(Qt::Key_End);
    EXPECT_EQ(vertical()->value(), fundo);
    tecla(Qt::Key_PageDown);
    EXPECT_EQ(pagina(), 2);
}

TEST_F(TF_PreviewTest, homeEndComESemCtrlEAsSetas)
{
    mostrar();
    clicarNoCampo();

    // On the last page the bottom is also the scroll bar's maximum, which gives End an exact value
    // to be compared with.
    tecla(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(pagina(), 3);
    tecla(Qt::Key_End);
    const int fundo = vertical()->value();
    EXPECT_EQ(fundo, vertical()->maximum());

    // Shift+Ctrl+Home is Home: the top of the page, not the first page.
    tecla(Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(pagina(), 3);
    const int topo = vertical()->value();
    EXPECT_LT(topo, fundo);

    tecla(Qt::Key_Down);
    EXPECT_EQ(vertical()->value(), topo + vertical()->singleStep());
    tecla(Qt::Key_Up);
    EXPECT_EQ(vertical()->value(), topo);
    // Up at the top of a page stays in the page.
    tecla(Qt::Key_Up);
    EXPECT_EQ(vertical()->value(), topo);
    EXPECT_EQ(pagina(), 3);

    tecla(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(pagina(), 1);
    EXPECT_EQ(janela->NumEdit1->text(), QStringLiteral("1"));

    // A zoom wider than the window scrolls sideways.
    janela->ppViewer1->setZoomFactor(3);
    QCoreApplication::processEvents();
    // Right and Left each move one step, so the range has to be wider than that for the move not
    // to be cut short. The events processed above let the new zoom update the range.
    ASSERT_GT(horizontal()->maximum(), horizontal()->minimum() + horizontal()->singleStep());
    horizontal()->setValue(horizontal()->minimum());
    const int esquerda = horizontal()->value();
    tecla(Qt::Key_Right);
    EXPECT_EQ(horizontal()->value(), esquerda + horizontal()->singleStep());
    tecla(Qt::Key_Left);
    EXPECT_EQ(horizontal()->value(), esquerda);
}

TEST_F(TF_PreviewTest, listaDeZoomMudaOZoomEPassaOFocoAoCampo)
{
    mostrar();
    EXPECT_EQ(janela->AdrockComboBox1->currentText(), QStringLiteral("Largura da Página"));
    EXPECT_EQ(janela->ppViewer1->zoomMode(), QPrintPreviewWidget::FitToWidth);

    // Each item below the first, as the operator walks the list down; the zoom each item asks
    // for has its own table test (ZoomVisualizacaoTest).
    const QStringList itens = ItensZoom();
    for (qsizetype i = 1; i < itens.size(); ++i) {
        SCOPED_TRACE(itens[i].toStdString());
        // To the widget with the focus, the page field after the first item: the menu shortcut
        // wins over the field's own keys.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(janela->AdrockComboBox1->hasFocus());

        QTest::keyClick(janela->AdrockComboBox1, Qt::Key_Down);

        const ZoomVisualizacao pedido = ZoomDoItem(itens[i]);
        EXPECT_EQ(janela->AdrockComboBox1->currentText(), itens[i]);
        EXPECT_EQ(janela->ppViewer1->zoomMode(), pedido.modo);
        if (pedido.modo == QPrintPreviewWidget::CustomZoom) {
            EXPECT_DOUBLE_EQ(janela->ppViewer1->zoomFactor(), pedido.fator);
        }
        EXPECT_TRUE(janela->NumEdit1->hasFocus());
    }
    QTest::keyClick(janela.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(janela->AdrockComboBox1, Qt::Key_Home);
    EXPECT_EQ(janela->ppViewer1->zoomMode(), QPrintPreviewWidget::FitToWidth);
}

TEST_F(TF_PreviewTest, relatorioGeradoInteiroUmaVezPorExibicao)
{
    mostrar();
    // Showing the window paints the report once for the preview, but Executed stays false until
    // the page field is first entered, which paints it a second time.
    EXPECT_EQ(relatorio.chamadas, 1);
    EXPECT_FALSE(janela->Executed);
    EXPECT_FALSE(janela->NumEdit1->hasFocus());

    clicarNoCampo();
    EXPECT_EQ(relatorio.chamadas, 2);
    EXPECT_TRUE(janela->Executed);

    // Ctrl+Z takes the focus to the zoom list and Ctrl+G back to the page field. This second entry
    // generates nothing because Executed is already true.
    QTest::keyClick(janela.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(janela.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(janela->NumEdit1->hasFocus());
    EXPECT_EQ(relatorio.chamadas, 2);
    // The second generation replaced the pages of the first; added to them, they would be six.
    EXPECT_EQ(janela->ppViewer1->pageCount(), 3);

    // Shown again, the window generates the report again on the next entry into the field.
    QTest::mouseClick(janela->ppViewer1->findChild<QAbstractScrollArea*>()->viewport(), Qt::LeftButton);
    // The field must have lost the focus before the window is hidden, so that Ctrl+G below is a
    // real entry into it.
    ASSERT_FALSE(janela->NumEdit1->hasFocus());
    janela->hide();
    janela->show();
    ativar();
    EXPECT_FALSE(janela->Executed);
    QTest::keyClick(janela.get(), Qt::Key_G, Qt::ControlModifier);
    // Showing the window again and entering the field add one generation between them, from 2 to
    // 3.
    EXPECT_EQ(relatorio.chamadas, 3);
    QTest::keyClick(janela.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(janela.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(relatorio.chamadas, 3);
}

TEST_F(TF_PreviewTest, atalhosImprimeESair)
{
    mostrar();
    bool dialogoAberto = false;
    // The key press does not return until the print dialog is closed, so the observer that rejects
    // it is created first.
    ObservadorJanela<QPrintDialog> observador([&](QPrintDialog& dialogo) {
        dialogoAberto = true;
        dialogo.reject();
    });
    QTest::keyClick(janela.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(dialogoAberto);
    // Still only the preview's own run: a cancelled print does not generate the report.
    EXPECT_EQ(relatorio.chamadas, 1);
    EXPECT_TRUE(janela->isVisible());
    // The dialog took the activation, and the click and the Esc that follow need the window
    // active.
    ativar();

    clicarNoCampo();
    QTest::keyClick(janela->NumEdit1, Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible());

    mostrar();
    QTest::mouseClick(janela->B_Sair, Qt::LeftButton);
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(TF_PreviewTest, janelaDesfeitaComOFocoNoCampoNaoVaiAPaginaDigitada)
{
    // Closed before the window system made it active: the activation still comes, to the closed
    // window, and gives the focus to its first control that takes it, the page field.
    janela = std::make_unique<TF_Preview>();
    janela->Anexar(relatorio);
    janela->show();
    janela->hide();
    QApplication::setActiveWindow(janela.get());
    ASSERT_TRUE(janela->NumEdit1->hasFocus());
    janela->NumEdit1->selectAll();
    QTest::keyClicks(janela->NumEdit1, QStringLiteral("9"));
    const int chamadas = relatorio.chamadas;
    int saidas = 0;
    QStringList textos;
    QObject::connect(janela->NumEdit1, &TNumEdit::Saida, [&] { ++saidas; });
    QObject::connect(janela->NumEdit1, &QLineEdit::textChanged, [&](const QString& texto) { textos << texto; });

    janela.reset();

    // The toolbar going takes the focus from the field, whose exit comes after the viewer is
    // gone: the window no longer goes to the page typed (the last one, 3, in the field).
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(textos, QStringList());
    EXPECT_EQ(relatorio.chamadas, chamadas);
    EXPECT_EQ(erros, QStringList());
}

TEST_F(TF_PreviewTest, imprimeORelatorioNumPdfComOLayoutDele)
{
    mostrar();
    // Declared before the printer and the file, so the folder is removed only after both are gone.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("relatorio.pdf"));
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(arquivo);

    janela->Imprimir(pdf);

    // One run for the preview and one for the PDF: printing generates the report again on the
    // given printer.
    EXPECT_EQ(relatorio.chamadas, 2);
    // The test sets no page layout on the printer, so the A5 portrait read back comes from the
    // report's ConfigurarPagina.
    EXPECT_EQ(pdf.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(pdf.pageLayout().orientation(), QPageLayout::Portrait);
    QFile saida(arquivo);
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
    const QByteArray conteudo = saida.readAll();
    EXPECT_TRUE(conteudo.startsWith("%PDF"));
    // Page objects are counted in the raw file. The lookahead leaves out /Pages, the node that
    // groups them, and Latin-1 maps each byte to one character, so the binary parts do no harm to
    // the search.
    EXPECT_EQ(QString::fromLatin1(conteudo).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))), 3);
}

TEST_F(TF_PreviewTest, falhaDoRelatorioVaiAoTratadorEAJanelaContinua)
{
    // Set before the window is shown, so that the very first preview already fails.
    relatorio.falhar = true;
    mostrar();
    ASSERT_EQ(erros, QStringList{QStringLiteral("Dados do relatório indisponíveis")});

    clicarNoCampo();
    // Entering the field generates the report again, and that second failure is handled like the
    // first.
    EXPECT_EQ(erros.size(), 2);
    QTest::keyClicks(janela->NumEdit1, QStringLiteral("2"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_PageDown);
    tecla(Qt::Key_PageUp);
    EXPECT_TRUE(janela->isVisible());
    // Page 1 was drawn before the exception, so the preview keeps it. The typed 2 is clamped to 1,
    // and the two scroll keys have no other page to go to.
    EXPECT_EQ(janela->ppViewer1->pageCount(), 1);
    EXPECT_EQ(pagina(), 1);
}

TEST_F(TF_PreviewTest, executeMostraMaximizadaModalAteFechar)
{
    TF_Preview preview;
    // The state is copied while the window is open, because Execute returns only after it is
    // closed and hidden.
    struct Visto {
        bool modal = false;
        bool maximizada = false;
        QString titulo;
        QString status;
    } visto;
    // Execute blocks until the window closes, so the observer has to exist beforehand; its Esc is
    // what lets the test go on.
    ObservadorJanela<TF_Preview> observador([&](TF_Preview& aberta) {
        visto.modal = aberta.isModal();
        visto.maximizada = aberta.windowState().testFlag(Qt::WindowMaximized);
        visto.titulo = aberta.windowTitle();
        visto.status = aberta.L_Status->text();
        QTest::keyClick(&aberta, Qt::Key_Escape);
    });

    preview.Execute(relatorio);

    EXPECT_TRUE(observador.apareceu());
    EXPECT_TRUE(visto.modal);
    EXPECT_TRUE(visto.maximizada);
    EXPECT_EQ(visto.titulo, QStringLiteral("Visualização"));
    EXPECT_EQ(visto.status, QStringLiteral("Página 1 de 3"));
    EXPECT_FALSE(preview.isVisible());
    // The page field was never entered, so the preview's own run is the only one.
    EXPECT_EQ(relatorio.chamadas, 1);
}

} // namespace
