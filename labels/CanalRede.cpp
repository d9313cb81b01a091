#include "CanalRede.h"

#include "CodificacaoTextoCanal.h"
#include "EnderecoRede.h"
#include "EstadoImpressora.h"

#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <linux/sockios.h>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

// Plain sockets with poll rather than QTcpSocket: a QTcpSocket belongs to the thread that made
// it and needs its event loop or waitFor* calls that report on its own user-space buffer, and
// its name lookup has no bound. Sockets with poll give exact deadlines on any thread, and the
// kernel's send queue says when the printer has acknowledged everything.
namespace {

using Relogio = std::chrono::steady_clock;

struct Destino {
    sockaddr_storage endereco;
    socklen_t tamanho;
    int familia;
};

struct Resolucao {
    int erro = 0;
    std::vector<Destino> destinos;
};

Resolucao resolver(const std::string& host, const std::string& porta, int opcoes)
{
    addrinfo dica{};
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    dica.ai_flags = AI_NUMERICSERV | opcoes;
    addrinfo* lista = nullptr;
    Resolucao r;
    r.erro = ::getaddrinfo(host.c_str(), porta.c_str(), &dica, &lista);
    for (addrinfo* a = lista; a; a = a->ai_next) {
        Destino d{};
        std::memcpy(&d.endereco, a->ai_addr, a->ai_addrlen);
        d.tamanho = a->ai_addrlen;
        d.familia = a->ai_family;
        r.destinos.push_back(d);
    }
    if (lista)
        ::freeaddrinfo(lista);
    return r;
}

// A numeric address is resolved at once. A name goes to a thread of its own because getaddrinfo
// has no time bound: past the limit (nothing returned) the lookup is left to finish by itself
// and its answer dropped.
std::optional<Resolucao> resolverAte(const EnderecoRede& endereco, Relogio::time_point limite)
{
    const std::string host = endereco.host.toStdString();
    const std::string porta = std::to_string(endereco.porta);
    Resolucao numerica = resolver(host, porta, AI_NUMERICHOST);
    if (numerica.erro != EAI_NONAME)
        return numerica;

    struct Compartilhado {
        std::mutex mutex;
        std::condition_variable pronto;
        std::optional<Resolucao> resultado;
    };
    auto compartilhado = std::make_shared<Compartilhado>();
    std::thread([compartilhado, host, porta] {
        Resolucao r = resolver(host, porta, 0);
        const std::lock_guard trava(compartilhado->mutex);
        compartilhado->resultado = std::move(r);
        compartilhado->pronto.notify_all();
    }).detach();
    std::unique_lock trava(compartilhado->mutex);
    compartilhado->pronto.wait_until(trava, limite, [&] { return compartilhado->resultado.has_value(); });
    return std::move(compartilhado->resultado);
}

// Waits for the events until the limit; false when the time ran out first.
bool aguardar(int socket, short eventos, Relogio::time_point limite)
{
    for (;;) {
        const auto restante = std::chrono::ceil<std::chrono::milliseconds>(limite - Relogio::now());
        if (restante.count() <= 0)
            return false;
        pollfd p{socket, eventos, 0};
        const int n = ::poll(&p, 1, static_cast<int>(restante.count()));
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return true; // the next call on the socket reports the error
    }
}

// The connected socket, or -1 with errno set.
int conectar(const Destino& destino, Relogio::time_point limite)
{
    const int s = ::socket(destino.familia, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0)
        return -1;
    auto fecharSeFalhar = qScopeGuard([s] {
        const int erro = errno;
        ::close(s);
        errno = erro;
    });
    if (::connect(s, reinterpret_cast<const sockaddr*>(&destino.endereco), destino.tamanho) != 0) {
        if (errno != EINPROGRESS)
            return -1;
        if (!aguardar(s, POLLOUT, limite)) {
            errno = ETIMEDOUT;
            return -1;
        }
        int erro = 0;
        socklen_t tamanho = sizeof erro;
        if (::getsockopt(s, SOL_SOCKET, SO_ERROR, &erro, &tamanho) != 0)
            return -1;
        if (erro != 0) {
            errno = erro;
            return -1;
        }
    }
    fecharSeFalhar.dismiss();
    return s;
}

QString segundos(std::chrono::milliseconds prazo)
{
    return QString::number(prazo.count() / 1000.0, 'g', 3);
}

// The printer's answer to a host status request on a connection of its own; nothing when it
// gives none within the bound.
std::optional<EstadoImpressora> consultarEstado(const Destino& destino, std::chrono::milliseconds prazo)
{
    const auto limite = Relogio::now() + prazo;
    const int consulta = conectar(destino, limite);
    if (consulta < 0)
        return std::nullopt;
    auto encerrar = qScopeGuard([consulta] { ::close(consulta); });
    if (::send(consulta, kPedidoEstadoImpressora.constData(), static_cast<std::size_t>(kPedidoEstadoImpressora.size()),
               MSG_NOSIGNAL)
        != kPedidoEstadoImpressora.size())
        return std::nullopt;
    QByteArray resposta;
    while (!RespostaEstadoCompleta(resposta) && aguardar(consulta, POLLIN, limite)) {
        char bytes[512];
        const ssize_t n = ::recv(consulta, bytes, sizeof bytes, MSG_DONTWAIT);
        if (n > 0)
            resposta.append(bytes, n);
        else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            break;
    }
    return LerEstadoImpressora(resposta);
}

} // namespace

CanalRede::CanalRede(const QString& endereco, CodificacaoCanal codificacao, PrazosCanalRede prazos)
    : endereco_(endereco), codificacao_(codificacao), prazos_(prazos)
{
}

CanalRede::~CanalRede()
{
    if (socket_ >= 0)
        ::close(socket_);
}

void CanalRede::abrir()
{
    const EnderecoRede endereco = InterpretarEnderecoRede(endereco_);
    const auto limite = Relogio::now() + prazos_.conexao;
    const std::optional<Resolucao> resolucao = resolverAte(endereco, limite);
    if (!resolucao)
        throw EFalhaCanal(EtapaCanal::Abertura, QStringLiteral("%1: o nome do host não foi resolvido em %2 s")
                                                    .arg(endereco_, segundos(prazos_.conexao)));
    if (resolucao->erro != 0)
        throw EFalhaCanal(EtapaCanal::Abertura,
                          QStringLiteral("%1: host não encontrado: %2")
                              .arg(endereco_, QString::fromLocal8Bit(::gai_strerror(resolucao->erro))));
    if (socket_ >= 0)
        ::close(std::exchange(socket_, -1));
    int erro = ECONNREFUSED;
    for (const Destino& destino : resolucao->destinos) {
        socket_ = conectar(destino, limite);
        if (socket_ >= 0) {
            abortar_ = false;
            const std::optional<EstadoImpressora> estado = consultarEstado(destino, prazos_.estado);
            if (const QString problema = estado ? ProblemaImpressora(*estado) : QString(); !problema.isEmpty()) {
                ::close(std::exchange(socket_, -1));
                throw EFalhaCanal(EtapaCanal::Abertura, QStringLiteral("%1: impressora %2").arg(endereco_, problema));
            }
            return;
        }
        erro = errno;
    }
    throw EFalhaCanal(EtapaCanal::Abertura,
                      erro == ETIMEDOUT
                          ? QStringLiteral("%1: sem resposta em %2 s").arg(endereco_, segundos(prazos_.conexao))
                          : QStringLiteral("%1: %2").arg(endereco_, qt_error_string(erro)));
}

void CanalRede::escrever(const QString& texto)
{
    if (socket_ < 0)
        throw EFalhaCanal(EtapaCanal::Escrita, QStringLiteral("%1: não está aberto").arg(endereco_));
    const QByteArray bytes = CodificarTextoCanal(texto, codificacao_);
    const auto limite = Relogio::now() + prazos_.escrita;
    qsizetype enviados = 0;
    while (enviados < bytes.size()) {
        const ssize_t n = ::send(socket_, bytes.constData() + enviados,
                                 static_cast<std::size_t>(bytes.size() - enviados), MSG_NOSIGNAL);
        if (n >= 0) {
            enviados += n;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            abortar_ = true;
            throw EFalhaCanal(EtapaCanal::Escrita, QStringLiteral("%1: %2").arg(endereco_, qt_error_string(errno)));
        }
        if (!aguardar(socket_, POLLOUT, limite)) {
            abortar_ = true;
            throw EFalhaCanal(EtapaCanal::Escrita,
                              QStringLiteral("%1: a impressora não recebeu %2 de %3 bytes em %4 s")
                                  .arg(endereco_)
                                  .arg(bytes.size() - enviados)
                                  .arg(bytes.size())
                                  .arg(segundos(prazos_.escrita)));
        }
    }
}

void CanalRede::fechar()
{
    if (socket_ < 0)
        return;
    const int s = std::exchange(socket_, -1);
    auto encerrar = qScopeGuard([this, s] {
        if (abortar_) {
            const linger reiniciar{1, 0};
            ::setsockopt(s, SOL_SOCKET, SO_LINGER, &reiniciar, sizeof reiniciar);
        }
        ::close(s);
    });
    if (abortar_)
        return;
    if (::shutdown(s, SHUT_WR) != 0) {
        abortar_ = true;
        throw EFalhaCanal(EtapaCanal::Fechamento, QStringLiteral("%1: %2").arg(endereco_, qt_error_string(errno)));
    }
    // Until the printer has acknowledged everything (our end of the stream included), or the
    // bound. What the printer sends meanwhile is read and dropped: nothing here asks for it.
    const auto limite = Relogio::now() + prazos_.entrega;
    const auto intervalo = std::chrono::milliseconds(20);
    bool impressoraEncerrou = false;
    for (;;) {
        int pendentes = 0;
        if (::ioctl(s, SIOCOUTQ, &pendentes) != 0) {
            abortar_ = true;
            throw EFalhaCanal(EtapaCanal::Fechamento, QStringLiteral("%1: %2").arg(endereco_, qt_error_string(errno)));
        }
        if (pendentes == 0)
            break;
        if (Relogio::now() >= limite) {
            abortar_ = true;
            throw EFalhaCanal(EtapaCanal::Fechamento,
                              QStringLiteral("%1: a impressora não confirmou %2 bytes em %3 s")
                                  .arg(endereco_)
                                  .arg(pendentes)
                                  .arg(segundos(prazos_.entrega)));
        }
        // The kernel signals no event for an acknowledgement, so the queue is looked at again
        // after a short wait, sooner if the printer sends something or hangs up.
        const auto proximaOlhada = std::min(limite, Relogio::now() + intervalo);
        if (impressoraEncerrou) {
            std::this_thread::sleep_until(proximaOlhada);
            continue;
        }
        if (!aguardar(s, POLLIN, proximaOlhada))
            continue;
        char descarte[4096];
        const ssize_t n = ::recv(s, descarte, sizeof descarte, MSG_DONTWAIT);
        impressoraEncerrou = n == 0;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            abortar_ = true;
            throw EFalhaCanal(EtapaCanal::Fechamento, QStringLiteral("%1: %2").arg(endereco_, qt_error_string(errno)));
        }
    }
    encerrar.dismiss();
    if (::close(s) != 0)
        throw EFalhaCanal(EtapaCanal::Fechamento, QStringLiteral("%1: %2").arg(endereco_, qt_error_string(errno)));
}
