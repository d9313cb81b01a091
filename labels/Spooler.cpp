#include "Spooler.h"

#include "DestinosCups.h"
#include "ImpressoraAtual.h"

#include <QFile>
#include <QtDebug>

#include <cups/cups.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

const char* const tituloTrabalho = "Spooler Document Name";
const QString CR = QStringLiteral("\r");

struct FechaConexao {
    void operator()(http_t* http) const { httpClose(http); }
};
using ConexaoCups = std::unique_ptr<http_t, FechaConexao>;

// A connection of our own: when a transfer breaks we close it mid-request, which the shared
// per-thread connection would not survive.
ConexaoCups conectar()
{
    return ConexaoCups(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                    1, 30000, nullptr));
}

// cupsLastError can still read as success after a broken connection; the caller must never get 0.
qint32 codigoFalhaCups()
{
    const ipp_status_t status = cupsLastError();
    return status >= IPP_STATUS_ERROR_BAD_REQUEST ? static_cast<qint32>(status)
                                                  : static_cast<qint32>(IPP_STATUS_ERROR_INTERNAL);
}

QString descricaoFalhaCups()
{
    return QString::fromUtf8(cupsLastErrorString());
}

void cancelar(const QByteArray& fila, int trabalho)
{
    if (cupsCancelJob2(CUPS_HTTP_DEFAULT, fila.constData(), trabalho, 1) > IPP_STATUS_OK_EVENTS_COMPLETE)
        qWarning() << "spooler: job" << trabalho << "on" << fila << "not cancelled:" << descricaoFalhaCups();
}

// Start, one write, finish. On a failed write the half-sent job is dropped, not printed.
// Returns false with cupsLastError set.
bool enviarDocumento(ConexaoCups& http, const QByteArray& fila, int trabalho, const QByteArray& dados)
{
    if (cupsStartDocument(http.get(), fila.constData(), trabalho, tituloTrabalho, CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE)
        return false;
    if (cupsWriteRequestData(http.get(), dados.constData(), static_cast<size_t>(dados.size()))
        != HTTP_STATUS_CONTINUE) {
        http.reset();
        return false;
    }
    return true;
}

bool contemIgnorandoCaixa(const QString& onde, const QString& nome)
{
    return onde.toUpper().contains(nome.toUpper());
}

// Empty nome picks nothing: an unset printer name must not silently switch printers.
void escolherPorNome(const QString& nome)
{
    if (nome.isEmpty())
        return;
    for (const DestinoCups& d : DestinosCupsInstalados()) {
        if (contemIgnorandoCaixa(d.nome, nome) || contemIgnorandoCaixa(d.descricao, nome)) {
            DefinirImpressoraAtual(d.nome);
            return;
        }
    }
}

// The whole file, or errno. Read before the document starts so an unreadable file leaves no
// request half-sent.
int lerArquivo(const QString& arquivo, QByteArray& dados)
{
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    char bloco[65536];
    for (;;) {
        const ssize_t lidos = ::read(fd, bloco, sizeof bloco);
        if (lidos < 0 && errno == EINTR)
            continue;
        if (lidos < 0) {
            const int erro = errno;
            ::close(fd);
            return erro;
        }
        if (lidos == 0)
            break;
        dados.append(bloco, lidos);
    }
    ::close(fd);
    return 0;
}

QString mensagemComCodigo(const QString& problema, qint32 codigo)
{
    return problema + CR + CR + QStringLiteral("Código Técnico do Erro => ") + QString::number(codigo);
}

} // namespace

void ImprimirRawSpooler(const QString& nome, const QString& texto)
{
    escolherPorNome(nome);
    const QByteArray fila = NomeImpressoraAtual().toUtf8();
    if (fila.isEmpty()) {
        qWarning() << "spooler: no current printer, label not printed";
        return;
    }
    ConexaoCups http = conectar();
    if (!http) {
        qWarning() << "spooler: no connection to the print server" << cupsServer();
        return;
    }
    const int trabalho = cupsCreateJob(http.get(), fila.constData(), tituloTrabalho, 0, nullptr);
    if (trabalho == 0) {
        qWarning() << "spooler: job not created on" << fila << ":" << descricaoFalhaCups();
        return;
    }
    if (!enviarDocumento(http, fila, trabalho, texto.toUtf8())) {
        qWarning() << "spooler: label not sent to" << fila << ":" << descricaoFalhaCups();
        cancelar(fila, trabalho);
        return;
    }
    if (cupsFinishDocument(http.get(), fila.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        qWarning() << "spooler: job" << trabalho << "on" << fila << "not scheduled:" << descricaoFalhaCups();
}

qint32 ImprimirArquivoSpooler(const QString& arquivo, const QString& impressora,
                              const std::function<void(const QString& mensagem)>& avisar)
{
    const QByteArray fila = (impressora.isEmpty() ? NomeImpressoraAtual() : impressora).toUtf8();

    ConexaoCups http = conectar();
    qint32 codigo = 0;
    if (fila.isEmpty())
        codigo = IPP_STATUS_ERROR_NOT_FOUND;
    else if (!http)
        codigo = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    else if (cups_dest_t* destino = cupsGetNamedDest(http.get(), fila.constData(), nullptr))
        cupsFreeDests(1, destino);
    else
        codigo = codigoFalhaCups();
    if (codigo != 0) {
        avisar(QStringLiteral("Impressora Padrão não localizada !") + CR
               + QStringLiteral("Caso não exista impressora Padrão Instale uma ou use impressão "
                                "diretamente para porta da Impressora selecionando por exemplo a "
                                "porta \"LPT1\"!"));
        return codigo;
    }

    const int trabalho = cupsCreateJob(http.get(), fila.constData(), tituloTrabalho, 0, nullptr);
    if (trabalho == 0) {
        codigo = codigoFalhaCups();
        avisar(mensagemComCodigo(QStringLiteral("Problemas ao adicionar a impressão na fila de Impressão!"),
                                 codigo));
        return codigo;
    }

    QByteArray dados;
    codigo = lerArquivo(arquivo, dados);
    if (codigo == 0 && !enviarDocumento(http, fila, trabalho, dados))
        codigo = codigoFalhaCups();
    if (codigo != 0) {
        cancelar(fila, trabalho);
        avisar(mensagemComCodigo(
            QStringLiteral("Problemas ao transferir dados da impressão para fila de Impressão!"), codigo));
        return codigo;
    }

    if (cupsFinishDocument(http.get(), fila.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        codigo = codigoFalhaCups();
        avisar(mensagemComCodigo(QStringLiteral("Problemas ao escalonar impressão na fila de Impressão!"),
                                 codigo));
        return codigo;
    }
    return 0;
}
