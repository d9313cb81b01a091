#pragma once
// What the station window's strip shows of one device of the running line: its name, whether it
// is there, and when it last sent something. Each device is looked at on the window's thread,
// where its events run, a couple of times a second.
#include <QString>
#include <QtGlobal>

#include <functional>

class TClienteSocket;
class TPortaSerial;

enum class SituacaoDispositivo {
    // Nothing is known yet: a printer before its first label, a controller not yet connected.
    Aguardando,
    Conectado,
    // Lost a moment ago; attempts to bring it back are under way.
    Reconectando,
    // Gone for longer (or never opened): it needs someone to look at it.
    Perdido,
};

struct TEstadoDispositivo {
    QString nome;
    SituacaoDispositivo situacao = SituacaoDispositivo::Aguardando;
    // What the device last said of itself ("impressora sem papel"); empty when nothing.
    QString detalhe;
    // When it last sent data, in ms since the epoch; 0 when it has sent none.
    qint64 ultimoDadoMs = 0;
};

// Looks at a device now; on the window's thread.
using TVigiaDispositivo = std::function<TEstadoDispositivo()>;

// "aguardando", "conectado", "reconectando", "perdido".
QString TextoSituacao(SituacaoDispositivo situacao);

// A serial port: open, or being reopened by its watcher, or closed for good (or never opened).
SituacaoDispositivo SituacaoPorta(const TPortaSerial* porta);
// A network device the station connects to: connected, or being connected to again by its watcher.
SituacaoDispositivo SituacaoSocket(const TClienteSocket* socket);
