#pragma once
// The messages of a conveyor controller's link, whole and in the order they came. A TCP stream
// may join two messages in one read or split one over two: the bytes of each connection are
// gathered and cut into messages by the controller's terminators (CR or LF) once it has sent one,
// else by the message's own layout; the rest of a partial message is waited for a while, then
// the part is taken as it is. A controller faster than the station fills the queue; a message
// that finds it full is dropped, and the drop itself still reaches the reading thread, in order,
// so that the box gets its row and the controller its reply.
// Texts arrive on the window's thread; the reading thread takes the messages.
#include "TLinkLeitura.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>

// The length of the message the text starts with, once it holds all of it; 0 while it does not.
using TFimMensagem = std::function<qsizetype(QStringView pendente)>;

struct TMensagemEsteira {
    QString texto;
    // The connection it came from, as the link numbers them.
    quint64 origem = 0;
    // It found the queue full: it is refused unread.
    bool descartada = false;
    // Dropped ones after it whose text was not kept, the queue of drops being full as well.
    int descartadasSemTexto = 0;
};

class TFilaEsteira {
public:
    static constexpr std::size_t kCapacidade = 32;
    static constexpr std::chrono::milliseconds kEsperaResto{1000};

    // `transbordou` is called when a message is dropped after one that was not, once per burst,
    // under the queue's lock: it may only post to another thread.
    TFilaEsteira(TFimMensagem fimMensagem, std::function<void()> transbordou);

    // Received text of the connection `origem`.
    void Receber(const QString& texto, quint64 origem = 0);
    // The connection ended: a part of a message it left is taken at once.
    void Encerrar(quint64 origem);
    // The next message; texto empty when `interromper` says to stop first.
    TMensagemEsteira Proxima(const TInterrupcao& interromper);

private:
    struct TConexao {
        QString pendente;
        bool comTerminador = false;
        std::chrono::steady_clock::time_point prazo;
    };

    // Under mutex_.
    void cortar(TConexao& conexao, quint64 origem);
    void enfileirar(QString texto, quint64 origem);
    bool tomarParteVencida(std::chrono::steady_clock::time_point agora);
    // The part of a message the connection holds, taken as it is; false when it is only blanks.
    bool tomarParte(TConexao& conexao, quint64 origem);

    TFimMensagem fimMensagem_;
    std::function<void()> transbordou_;
    std::mutex mutex_;
    std::condition_variable chegou_;
    std::map<quint64, TConexao> conexoes_;
    std::deque<TMensagemEsteira> fila_;
    std::size_t aceitas_ = 0;
    std::size_t descartadas_ = 0;
};
