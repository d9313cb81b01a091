// The station window: start/stop states and colours, F10 only while the start panel is enabled,
// restart by its timer with a fresh reading thread (also while a failed label's message holds a
// box), grid rows painted by their message, and the window's size and grid as an operator sees
// them.
#include "EstacaoTeste.h"
#include "TF_MensagemPadrao.h"
#include "TModeloMainTable.h"
#include "TThreadLeitura.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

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

namespace {

// Each reading thread the window runs, seen as it takes over (every 5 ms, also inside modal
// loops): one that takes over while an earlier one has not ended breaks the rule of one reading
// thread per station, and fails the test there.
class VigiaThreads {
public:
    explicit VigiaThreads(TF_ProducaoAutomatizada& janela)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, &janela] { olhar(janela.ThreadLeitura()); });
        timer_.start(5);
        olhar(janela.ThreadLeitura());
    }

    int vistas() const { return static_cast<int>(terminadas_.size()); }

private:
    void olhar(TThreadLeitura* thread)
    {
        if (!thread || thread == ultima_)
            return;
        ultima_ = thread;
        for (const auto& terminada : terminadas_)
            EXPECT_TRUE(*terminada) << "reading thread " << vistas() + 1 << " runs while an earlier one has not ended";
        auto terminada = std::make_shared<std::atomic<bool>>(false);
        QObject::connect(thread, &QThread::finished, thread, [terminada] { *terminada = true; }, Qt::DirectConnection);
        if (thread->isFinished())
            *terminada = true;
        terminadas_.push_back(terminada);
    }

    QTimer timer_;
    TThreadLeitura* ultima_ = nullptr;
    std::vector<std::shared_ptr<std::atomic<bool>>> terminadas_;
};

// The turns of a timer, counted as its events arrive: before its slots run, so a turn that
// never returns is counted too.
class VoltasTimer : public QObject {
public:
    explicit VoltasTimer(QTimer& timer) { timer.installEventFilter(this); }

    int voltas = 0;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::Timer)
            ++voltas;
        return false;
    }
};

// A station that hangs holds the test inside the loops of the hang, where no assertion of the
// test's own returns: this one fails it from a timer once the limit has passed, and ends the
// process, which nothing could unwind.
class LimiteDeTravamento {
public:
    explicit LimiteDeTravamento(int limiteMs)
    {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            ADD_FAILURE() << "the station hangs: the test did not get control back";
            std::fflush(stdout);
            std::_Exit(EXIT_FAILURE);
        });
        timer_.setSingleShot(true);
        timer_.start(limiteMs);
    }

private:
    QTimer timer_;
};

} // namespace

// A box's label that fails shows the operator's message while the reading thread waits for the
// label job. The restart timer firing meanwhile neither hangs the line nor runs a second reading
// thread: once Ok is pressed the box ends, the station restarts with a fresh thread and records
// the next box.
TEST_F(EstacaoTeste, ReinicioComMensagemDeEtiquetaAbertaNaoTravaALinha)
{
    executar(QStringLiteral("UPDATE ORBIS_PCP.PARAMETRO_BALANCA SET PORTA_IMPRESSORA_1 = '%1'")
                 .arg(pasta.filePath(QStringLiteral("ausente/etiquetas.prn"))));
    ligarBalanca(12.5);
    abrirJanela();
    janela->cbMonitorar->click();
    iniciar();
    const LimiteDeTravamento limite(6 * kEsperaMs);
    VigiaThreads threads(*janela);
    const VoltasTimer timer(*janela->TimerThread);
    const QPointer<TThreadLeitura> primeira = janela->ThreadLeitura();

    // The operator answers the first message only once the timer has had a turn while it was open;
    // later messages at once.
    QStringList mensagens;
    int voltasAntes = -1;
    int voltasComMensagem = 0;
    QTimer operador;
    QObject::connect(&operador, &QTimer::timeout, [&] {
        for (QWidget* aberta : QApplication::topLevelWidgets()) {
            auto* mensagem = qobject_cast<TF_MensagemPadrao*>(aberta);
            if (!mensagem || !mensagem->isVisible())
                continue;
            if (mensagens.isEmpty() && voltasAntes < 0) {
                voltasAntes = timer.voltas;
                janela->TimerThread->setInterval(10);
                continue;
            }
            if (mensagens.isEmpty()) {
                if (timer.voltas == voltasAntes)
                    continue;
                voltasComMensagem = timer.voltas - voltasAntes;
                janela->TimerThread->setInterval(TF_ProducaoAutomatizada::kIntervaloTimerThread);
            }
            mensagens << mensagem->lblMsg->text();
            mensagem->btnOk->click();
        }
    });
    operador.start(10);

    // The box is recorded and its label reported as not printed (its success row and two
    // ERROR_9992 rows); then the fresh thread takes the next box.
    processarCaixa(codigoBarras(10101), 3);
    EXPECT_GE(voltasComMensagem, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return primeira.isNull() && janela->ThreadLeitura(); }, kEsperaMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return status() == QStringLiteral("ERP Disponível - Aguardando..."); }, kEsperaMs));
    processarCaixa(codigoBarras(10102), 3);

    for (int preEtiqueta : {10101, 10102})
        EXPECT_EQ(consultar(QStringLiteral("SELECT COUNT(*) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA WHERE ID_PRE_ETIQUETA = %1 "
                                           "AND MENSAGEM_ERRO = '%2' AND ID_LOTE_ENTRADA IS NOT NULL")
                              .arg(preEtiqueta)
                              .arg(kSucesso)),
                  QStringLiteral("1"))
            << preEtiqueta;
    EXPECT_EQ(mensagens.size(), 2) << mensagens.join(u'\n').toStdString();
    EXPECT_EQ(threads.vistas(), 2) << "one restart: the first thread, then a fresh one";
    EXPECT_EQ(janela->btnInicio->text(), QStringLiteral("Parar"));
    EXPECT_TRUE(janela->TimerThread->isActive());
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
