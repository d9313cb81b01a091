// The station window: start/stop states and colours, F10 only while the start panel is enabled,
// restart by its timer with a fresh reading thread, grid rows painted by their message, and the
// window's size and grid as an operator sees them.
#include "EstacaoTeste.h"
#include "TModeloMainTable.h"
#include "TThreadLeitura.h"

#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <cmath>

TEST_F(EstacaoTeste, IniciarEPararMudamLegendaCorEStatus)
{
    abrirJanela();
    EXPECT_EQ(status(), QStringLiteral("Aguardando iniciar o processo..."));
    EXPECT_EQ(janela->CorPainelInicio(), QColor(0, 128, 0));
    EXPECT_TRUE(janela->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    iniciar();
    EXPECT_EQ(janela->btnInicio->text(), QStringLiteral("Parar"));
    EXPECT_EQ(janela->CorPainelInicio(), QColor(204, 0, 0));
    EXPECT_FALSE(janela->DBLookupComboBox1->isEnabled());
    EXPECT_FALSE(janela->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(janela->TimerThread->isActive());
    QTest::mouseClick(janela->btnInicio, Qt::LeftButton);
    EXPECT_EQ(janela->btnInicio->text(), QStringLiteral("Iniciar"));
    EXPECT_EQ(status(), QStringLiteral("Parado"));
    EXPECT_EQ(janela->edtprogresso->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(janela->CorPainelInicio(), QColor(0, 128, 0));
    EXPECT_TRUE(janela->DBLookupComboBox1->isEnabled());
    EXPECT_FALSE(janela->TimerThread->isActive());
}

TEST_F(EstacaoTeste, TodasEntraNaListaDeLinhasOrdenadaPelaDescricao)
{
    abrirJanela();
    EXPECT_EQ(janela->DBLookupComboBox1->itemText(0), QStringLiteral("Desossa 01 - Balança Serial"));
    EXPECT_GE(janela->DBLookupComboBox1->findText(QStringLiteral("TODAS")), 0);
    EXPECT_LT(janela->DBLookupComboBox1->findText(QStringLiteral("Desossa 06 - Desativada")), 0);
}

TEST_F(EstacaoTeste, F10SoAgeComPainelHabilitado)
{
    abrirJanela();
    janela->edtestacao->clear();
    janela->AtualizarBotaoInicio();
    EXPECT_EQ(janela->CorPainelInicio(), QColor(160, 160, 160));
    QTest::keyClick(janela, Qt::Key_F10);
    EXPECT_EQ(janela->btnInicio->text(), QStringLiteral("Iniciar"));
    EXPECT_EQ(janela->ThreadLeitura(), nullptr);
    janela->edtestacao->setText(RetornaNomeEstacao());
    janela->AtualizarBotaoInicio();
    QTest::keyClick(janela, Qt::Key_F10);
    EXPECT_EQ(janela->btnInicio->text(), QStringLiteral("Parar"));
    QTest::keyClick(janela, Qt::Key_F10);
    EXPECT_EQ(janela->btnInicio->text(), QStringLiteral("Iniciar"));
}

TEST_F(EstacaoTeste, TimerReiniciaComNovaThread)
{
    abrirJanela();
    iniciar();
    QPointer<TThreadLeitura> primeira = janela->ThreadLeitura();
    janela->TimerThread->setInterval(20);
    janela->TimerThread->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return primeira.isNull(); }, kEsperaMs));
    EXPECT_NE(janela->ThreadLeitura(), nullptr);
    EXPECT_EQ(janela->btnInicio->text(), QStringLiteral("Parar"));
    janela->TimerThread->stop();
}

// A window freed right after its station stopped goes before the reading thread, whose own
// deletion is still queued: the thread's end must not reach back into the window.
TEST_F(EstacaoTeste, JanelaLiberadaAntesDeSuaThread)
{
    abrirJanela();
    iniciar();
    QPointer<TThreadLeitura> thread = janela->ThreadLeitura();
    ASSERT_TRUE(thread);
    QTest::mouseClick(janela->btnInicio, Qt::LeftButton);
    delete janela.data();
    EXPECT_TRUE(QTest::qWaitFor([&] { return thread.isNull(); }, kEsperaMs));
}

TEST(CorDaMensagemTest, CoresPorCodigo)
{
    const struct {
        TVariant mensagem;
        std::optional<QColor> cor;
    } casos[] = {
        {TVariant(QStringLiteral("ERROR_0005: Código com etiqueta de caixa gerada (Caixa já utilizada)")), kCorERROR_0005},
        {TVariant(QStringLiteral("ERROR_9992: falha")), kCorERROR_9999},
        {TVariant(QStringLiteral("  ERROR_0001: x")), kCorERROR_9999},
        {TVariant(QStringLiteral("Gerado Lote Entrada")), std::nullopt},
        {TVariant(QStringLiteral("ERROR_ABCD")), std::nullopt},
        {TVariant::null(), std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CorDaMensagem(c.mensagem), c.cor) << c.mensagem.toString().toStdString();
}

TEST_F(EstacaoTeste, GradePintaLinhasPelaMensagem)
{
    abrirJanela();
    executar(QStringLiteral("INSERT INTO ORBIS_PCP.PRODUCAO_AUTOMATICA (ID_PRODUCAO_AUTOMATICA, ID_LINHA_PRODUCAO, MENSAGEM_ERRO) "
                            "VALUES (900001, 1, 'ERROR_0002: Não leitura de peso na balança')"));
    janela->btnatualizarClick();
    const QAbstractItemModel* modelo = janela->cxGrid1DBTableView1->model();
    ASSERT_GT(modelo->rowCount(), 1);
    // Newest first: the row just inserted, light red in every column.
    for (int c = 0; c < modelo->columnCount(); ++c)
        EXPECT_EQ(modelo->index(0, c).data(Qt::BackgroundRole).value<QColor>(), kCorERROR_9999);
    bool amarela = false;
    for (int r = 0; r < modelo->rowCount(); ++r)
        if (modelo->index(r, 10).data().toString().startsWith(QStringLiteral("ERROR_0005")))
            amarela = modelo->index(r, 0).data(Qt::BackgroundRole).value<QColor>() == kCorERROR_0005;
    EXPECT_TRUE(amarela);
}

// The window fills the screen where nothing maximises it (the offscreen platform), and every
// visible row's message reads whole, on that screen and at a plant display's size: the grid has
// no scroll bars, the other columns fit their contents, and only "Mensagem" widens with the
// window, wrapping a long text.
TEST_F(EstacaoTeste, JanelaOcupaATelaEAMensagemDeCadaLinhaSeLeInteira)
{
    abrirJanela();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    const QRect tela = janela->screen()->availableGeometry();
    const QRect quadro = janela->frameGeometry();
    // On a fractionally scaled screen each edge rounds to a whole device-independent pixel.
    const qreal escala = janela->devicePixelRatioF();
    const int folga = escala == std::floor(escala) ? 0 : 1;
    EXPECT_NEAR(quadro.left(), tela.left(), folga);
    EXPECT_NEAR(quadro.top(), tela.top(), folga);
    EXPECT_NEAR(quadro.right(), tela.right(), folga);
    EXPECT_NEAR(quadro.bottom(), tela.bottom(), folga);

    executar(QStringLiteral("INSERT INTO ORBIS_PCP.PRODUCAO_AUTOMATICA (ID_PRODUCAO_AUTOMATICA, ID_LINHA_PRODUCAO, MENSAGEM_ERRO) "
                            "VALUES (900001, 1, 'ERROR_9999: Erro geral: %1')")
                 .arg(QString(QStringLiteral("falha longa do banco de dados ")).repeated(8)));
    janela->btnatualizarClick();
    QTableView* grade = janela->cxGrid1DBTableView1;
    constexpr int kMensagem = 10;
    const auto mensagensInteiras = [&] {
        QCoreApplication::processEvents();
        const QRect visivel = grade->viewport()->rect();
        ASSERT_GT(grade->model()->rowCount(), 3);
        for (int r = 0; r < grade->model()->rowCount(); ++r) {
            const QRect celula = grade->visualRect(grade->model()->index(r, kMensagem));
            if (!visivel.intersects(celula))
                continue;
            SCOPED_TRACE(r);
            EXPECT_LE(celula.right(), visivel.right());
            const QString texto = grade->model()->index(r, kMensagem).data().toString();
            const QRect ocupado = grade->fontMetrics().boundingRect(celula.adjusted(3, 0, -3, 0), Qt::TextWordWrap, texto);
            EXPECT_LE(ocupado.height(), celula.height()) << texto.toStdString();
        }
        EXPECT_FALSE(grade->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(grade->verticalScrollBar()->isVisible());
    };
    {
        SCOPED_TRACE("na tela");
        mensagensInteiras();
    }

    const auto larguras = [&] {
        QVector<int> l;
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            l << grade->columnWidth(c);
        return l;
    };
    janela->resize(1200, 768);
    QCoreApplication::processEvents();
    const QVector<int> estreita = larguras();
    janela->resize(1366, 768);
    QCoreApplication::processEvents();
    const QVector<int> larga = larguras();
    for (int c = 0; c < kMensagem; ++c)
        EXPECT_EQ(larga[c], estreita[c]) << "column " << c;
    EXPECT_EQ(larga[kMensagem] - estreita[kMensagem], 166);
    SCOPED_TRACE("1366x768");
    mensagensInteiras();
}
