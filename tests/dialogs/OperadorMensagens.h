#pragma once
// The operator of a test: reads every standard message window that opens, however many, and
// closes it with Ok. Looks every 10 ms from a timer, so it also runs inside a modal window's loop.
#include "TF_MensagemPadrao.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

class OperadorMensagens {
public:
    OperadorMensagens()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* aberta : QApplication::topLevelWidgets()) {
                auto* dialogo = qobject_cast<TF_MensagemPadrao*>(aberta);
                if (dialogo && dialogo->isVisible()) {
                    mensagens << dialogo->lblMsg->text();
                    dialogo->btnOk->click();
                }
            }
        });
        timer_.start(10);
    }

    QStringList mensagens;

private:
    QTimer timer_;
};
