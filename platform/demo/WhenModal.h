#pragma once
// Acts on a window of the module as an operator would, once it is shown modally: the demo's
// showcases call the module's code that shows the window, and the act runs inside its modal loop.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Runs `act` on the first modal window of type Window to become active; gives up after ten
// seconds, closing whatever modal window is open, so a showcase never hangs the demo.
template <typename Window>
void whenModal(std::function<void(Window&)> act)
{
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, act] {
        *waited += 20;
        if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget()); window && window->isVisible()) {
            timer->deleteLater();
            act(*window);
        } else if (*waited > 10000) {
            timer->deleteLater();
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    timer->start(20);
}
