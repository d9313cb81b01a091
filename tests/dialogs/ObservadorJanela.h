#pragma once
// Waits, without blocking the caller's event loop, for a visible top-level window of type Janela
// (a modal one shown by the code under test) and hands it to a test action, which reads it and
// closes it. Looks every 10 ms from a timer, so it also runs inside the modal window's own loop.
// When no such window appears within the limit it stops looking; when one appears but is still
// open at the limit, it closes the modal windows one by one, so a faulty test fails instead of hanging.
#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

template <typename Janela>
class ObservadorJanela {
public:
    explicit ObservadorJanela(std::function<void(Janela&)> acao, int limiteMs = 10000)
        : acao_(std::move(acao)), prazo_(limiteMs)
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { procurar(); });
        timer_.start();
    }

    bool apareceu() const { return apareceu_; }

private:
    void procurar()
    {
        if (prazo_.hasExpired()) {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            else
                timer_.stop();
            return;
        }
        if (apareceu_)
            return;
        for (QWidget* janela : QApplication::topLevelWidgets()) {
            auto* procurada = qobject_cast<Janela*>(janela);
            if (procurada && procurada->isVisible()) {
                apareceu_ = true;
                QPointer<Janela> guarda(procurada);
                acao_(*procurada);
                if (!guarda || !guarda->isVisible())
                    timer_.stop();
                return;
            }
        }
    }

    std::function<void(Janela&)> acao_;
    QDeadlineTimer prazo_;
    QTimer timer_;
    bool apareceu_ = false;
};
