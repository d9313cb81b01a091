#pragma once
// The strip under the station window's grid with each device of the running line (scale, reader,
// conveyor or PLC, printer): a coloured mark, its state, what it last said of itself and the time
// of its last data. It looks at the devices twice a second while the station runs and is hidden
// while it is stopped.
#include "EstadoDispositivo.h"

#include <QFrame>
#include <QStringList>
#include <QTimer>

#include <vector>

class QLabel;

class TFaixaDispositivos : public QFrame {
    Q_OBJECT
public:
    static constexpr int kIntervaloMs = 500;

    explicit TFaixaDispositivos(QWidget* parent = nullptr);

    // The devices of the station just started, in the order shown.
    void Vigiar(std::vector<TVigiaDispositivo> vigias);
    // The station stopped.
    void Limpar();
    // Looks at every device now.
    void Atualizar();
    // Each device's line as shown: "Balança COM3: conectado · último dado 10:42:07".
    QStringList Textos() const;

    // The line of one device's state.
    static QString Texto(const TEstadoDispositivo& estado);

private:
    QTimer timer_;
    std::vector<TVigiaDispositivo> vigias_;
    std::vector<QLabel*> rotulos_;
    QStringList textos_;
};
