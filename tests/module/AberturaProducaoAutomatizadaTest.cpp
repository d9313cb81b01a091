// Ex_F_ProducaoAutomatizada: modal, the station window is shown only while the server clock is
// within 3 hours of the local one (3 hours ahead exactly still is; one second more, ahead or
// behind, gives the warning instead) and is freed before the call returns, also when the clock cannot be read; non-modal,
// the call returns with the window open, and the window frees itself when closed. A modal
// station keeps the call waiting while it runs.
#include "../peripherals/CapturaAdvertencias.h"
#include "AberturaProducaoAutomatizada.h"
#include "EDatabaseError.h"
#include "ModuloTeste.h"
#include "SincronizacaoSessao.h"
#include "TDataModule_Library.h"
#include "TF_ProducaoAutomatizada.h"

#include <QDateTime>
#include <QThread>
#include <QTimer>

namespace {

class AberturaProducaoAutomatizadaTest : public ModuloTeste {
protected:
    void SetUp() override
    {
        ModuloTeste::SetUp();
        SincronizarSessao(handle());
    }

    static int janelasDaEstacao()
    {
        int janelas = 0;
        for (QWidget* janela : QApplication::topLevelWidgets())
            janelas += qobject_cast<TF_ProducaoAutomatizada*>(janela) != nullptr;
        return janelas;
    }

    // The server's SYSDATE is the local clock cut to the whole second, plus the offset. Starting
    // the check early in a local second keeps it within that second, so the boundaries are exact.
    static void aguardarInicioDeSegundo()
    {
        const QDeadlineTimer prazo(2000);
        while (!prazo.hasExpired()) {
            const int ms = QTime::currentTime().msec();
            if (ms >= 20 && ms < 300)
                return;
            QThread::msleep(10);
        }
    }
};

TEST_F(AberturaProducaoAutomatizadaTest, modalMostraAJanelaSoComRelogiosAte3HorasDeDiferenca)
{
    struct Caso {
        const char* nome;
        double deslocamento; // server clock minus local clock, in seconds
        bool janela;
    };
    const Caso casos[] = {
        {"servidor 3 horas adiantado", 10800, true},
        {"servidor 3 horas e 1 segundo adiantado", 10801, false},
        // Behind by exactly 3 hours, a clock of whole seconds is already more than 3 hours behind a
        // clock with milliseconds.
        {"servidor 2:59:59 atrasado", -10799, true},
        {"servidor 3 horas e 1 segundo atrasado", -10801, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        sessaoHost->state().setClockOffsetSeconds(caso.deslocamento);
        CapturaAdvertencias advertencias;
        bool modal = false;
        ObservadorJanela<TF_ProducaoAutomatizada> observador([&modal](TF_ProducaoAutomatizada& janela) {
            modal = janela.isModal();
            janela.close();
        });
        aguardarInicioDeSegundo();

        AbrirProducaoAutomatizada(true);

        EXPECT_EQ(observador.apareceu(), caso.janela);
        EXPECT_EQ(modal, caso.janela);
        EXPECT_EQ(advertencias.textos(),
                  caso.janela ? QStringList()
                              : QStringList{QStringLiteral("Data/hora do servidor é muito diferente do computador local.")});
        EXPECT_EQ(F_ProducaoAutomatizada, nullptr);
        EXPECT_EQ(janelasDaEstacao(), 0);
    }
}

// Starting the station locks the window's close box, which hides and shows the window again: the
// modal call must go on until the window is closed.
TEST_F(AberturaProducaoAutomatizadaTest, modalContinuaQuandoAEstacaoIniciaEAteQueAJanelaFeche)
{
    bool fechada = false;
    ObservadorJanela<TF_ProducaoAutomatizada> observador([&fechada](TF_ProducaoAutomatizada& janela) {
        janela.IniciarParar(true);
        QTimer::singleShot(100, &janela, [&fechada, &janela] {
            EXPECT_TRUE(janela.isVisible());
            janela.IniciarParar(false);
            fechada = true;
            janela.close();
        });
    });

    AbrirProducaoAutomatizada(true);

    EXPECT_TRUE(observador.apareceu());
    EXPECT_TRUE(fechada);
    EXPECT_EQ(F_ProducaoAutomatizada, nullptr);
    EXPECT_EQ(janelasDaEstacao(), 0);
}

TEST_F(AberturaProducaoAutomatizadaTest, modalSemRelogioDoServidorLiberaAJanelaEPropagaAFalha)
{
    // Without the host's session the connection tries to log in by itself, with no server set.
    DataModule_Library->Database1.Close();

    EXPECT_THROW(AbrirProducaoAutomatizada(true), EDatabaseError);

    EXPECT_EQ(F_ProducaoAutomatizada, nullptr);
    EXPECT_EQ(janelasDaEstacao(), 0);
}

TEST_F(AberturaProducaoAutomatizadaTest, naoModalVoltaComAJanelaAbertaQueSeLiberaAoFechar)
{
    AbrirProducaoAutomatizada(false);

    QPointer<TF_ProducaoAutomatizada> janela = F_ProducaoAutomatizada;
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(janela->isModal());
    EXPECT_TRUE(janela->windowState().testFlag(Qt::WindowMaximized));

    janela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(janela, nullptr);
    EXPECT_EQ(F_ProducaoAutomatizada, nullptr);
}

} // namespace
