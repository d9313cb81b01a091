#include "AberturaProducaoAutomatizada.h"

#include "Advertencia.h"
#include "CargaModulo.h"
#include "DateTime.h"
#include "RotinasAuxiliares.h"
#include "TF_ProducaoAutomatizada.h"

#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>

namespace {

constexpr double kDiferencaMaximaRelogio = 0.125;

// Ends a modal loop when its window is really hidden (closed), not when it is minimised, nor
// when it is hidden for a moment to change its window flags (the station locks its close box
// while it runs) and shown again at once: whether it stays hidden is looked at once the events
// of the moment have run.
class FimDaJanelaModal : public QObject {
public:
    explicit FimDaJanelaModal(QEventLoop& laco) : laco_(laco) {}

protected:
    bool eventFilter(QObject* observado, QEvent* evento) override
    {
        if (evento->type() == QEvent::Hide) {
            QPointer<QWidget> janela = static_cast<QWidget*>(observado);
            QPointer<QEventLoop> laco = &laco_;
            QMetaObject::invokeMethod(this, [janela, laco] {
                if (laco && (!janela || !janela->isVisible()))
                    laco->quit();
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QEventLoop& laco_;
};

void exibirModal(QWidget& janela)
{
    QEventLoop laco;
    // Declared after the loop, so it goes first and Qt takes it off the window by itself.
    FimDaJanelaModal fim(laco);
    janela.installEventFilter(&fim);
    QObject::connect(&janela, &QObject::destroyed, &laco, &QEventLoop::quit);
    janela.setWindowModality(Qt::ApplicationModal);
    janela.show();
    laco.exec(QEventLoop::DialogExec);
}

bool relogiosDivergem(TDateTime servidor, TDateTime local)
{
    return servidor - kDiferencaMaximaRelogio > local || servidor + kDiferencaMaximaRelogio < local;
}

// Frees the modal window on every way out, unless it has freed itself already.
struct LiberaJanela {
    QPointer<TF_ProducaoAutomatizada> janela;
    ~LiberaJanela() { delete janela.data(); }
};

} // namespace

void AbrirProducaoAutomatizada(bool modal)
{
    ExigirModuloInicializado();
    auto* janela = new TF_ProducaoAutomatizada;
    F_ProducaoAutomatizada = janela;
    if (!modal) {
        janela->show();
        return;
    }
    LiberaJanela libera{janela};
    const TDateTime servidor = DataServidor();
    if (relogiosDivergem(servidor, currentDateTime()))
        ExibirAdvertencia(QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    else
        exibirModal(*janela);
}
