#pragma once
// Brings back a device that went away while the station runs (a serial adapter unplugged or
// restarted): tries to reopen it after waits that grow (the station's 1, 2, 5 and 10 s, then
// every 10 s), until it is back or the station stops, without restarting the reading thread. One
// line tells the loss and one the return, not one per attempt. Lives on the thread where the
// device's events run (the window's).
#include "EstadoDispositivo.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

class TClienteSocket;

// The waits before the first attempts, at least one; the last repeats for every attempt after
// them.
using EsperasReconexao = std::vector<std::chrono::milliseconds>;
// The station's: 1, 2, 5 and 10 s, then every 10 s.
const EsperasReconexao& EsperasReconexaoEstacao();

// The wait before attempt n (from 0).
std::chrono::milliseconds EsperaReconexao(int tentativa, const EsperasReconexao& esperas = EsperasReconexaoEstacao());

class TReconexaoDispositivo : public QObject {
    Q_OBJECT
public:
    // reabrir tries once and says whether the device is back (a connection that completes later
    // says so through Voltou); relatar takes the two lines.
    TReconexaoDispositivo(QString nome, std::function<bool()> reabrir, std::function<void(const QString&)> relatar,
                          QObject* parent = nullptr, EsperasReconexao esperas = EsperasReconexaoEstacao());

    // The device went away: the attempts begin. Nothing while they are under way.
    void Perdido();
    // The device is back by an attempt that completed later.
    void Voltou();
    // The station stops: no attempt is made from now on. Any thread.
    void Parar() { parado_ = true; }
    bool Reconectando() const { return tentativa_ >= 0; }
    // Connected while no attempt is under way; reconnecting through the first, quick attempts
    // (one a wait); lost once they have failed and it is only tried at the last wait.
    SituacaoDispositivo Situacao() const;

private:
    void Tentar();

    QString nome_;
    std::function<bool()> reabrir_;
    std::function<void(const QString&)> relatar_;
    EsperasReconexao esperas_;
    QTimer timer_;
    // The next attempt's number; -1 while the device is there.
    int tentativa_ = -1;
    std::atomic<bool> parado_{false};
};

// Watches a network device's connection (a network scale, a conveyor's controller): one that
// ends or cannot be made is made again with the backoff above. The watcher is the socket's child.
TReconexaoDispositivo* VigiarSocket(TClienteSocket& socket, const QString& dispositivo,
                                    std::function<void(const QString&)> relatar);
