/*
 * Reduces a device's connection state to the few situations shown to the user. An open or
 * connected device is reported at once; otherwise semDispositivo consults the reconnection watcher
 * attached to the device as a child object.
 */
#include "EstadoDispositivo.h"

#include "TClienteSocket.h"
#include "TPortaSerial.h"
#include "TReconexaoDispositivo.h"

namespace {

// The watcher's view of a device that is not there: attempts under way, or none. A first
// connection still being made counts as an attempt.
SituacaoDispositivo semDispositivo(const QObject& dispositivo, bool conectando)
{
    // Searches direct children only, so a watcher belonging to a nested object is not mistaken for
    // this device's own.
    const auto* reconexao = dispositivo.findChild<TReconexaoDispositivo*>(QString(), Qt::FindDirectChildrenOnly);
    if (reconexao && reconexao->Reconectando())
        return reconexao->Situacao();
    return conectando ? SituacaoDispositivo::Reconectando : SituacaoDispositivo::Perdido;
}

} // namespace

QString TextoSituacao(SituacaoDispositivo situacao)
{
    switch (situacao) {
    case SituacaoDispositivo::Aguardando:
        return QStringLiteral("aguardando");
    case SituacaoDispositivo::Conectado:
        return QStringLiteral("conectado");
    case SituacaoDispositivo::Reconectando:
        return QStringLiteral("reconectando");
    case SituacaoDispositivo::Perdido:
        break;
    }
    return QStringLiteral("perdido");
}

SituacaoDispositivo SituacaoPorta(const TPortaSerial* porta)
{
    if (!porta)
        return SituacaoDispositivo::Perdido;
    // A serial port has no connecting phase to report, hence false: closed and without an active
    // watcher, it is Perdido.
    return porta->isOpen() ? SituacaoDispositivo::Conectado : semDispositivo(*porta, false);
}

SituacaoDispositivo SituacaoSocket(const TClienteSocket* socket)
{
    if (!socket)
        return SituacaoDispositivo::Perdido;
    const QAbstractSocket::SocketState estado = socket->state();
    // States such as closing count as not connected and also pass false below.
    if (estado == QAbstractSocket::ConnectedState)
        return SituacaoDispositivo::Conectado;
    return semDispositivo(*socket,
                          estado == QAbstractSocket::HostLookupState || estado == QAbstractSocket::ConnectingState);
}
