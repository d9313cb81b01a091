#include "CupsPrivado.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <cups/cups.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int esperaInicioMs = 15000;
constexpr int esperaFimMs = 5000;
constexpr int intervaloSondagemMs = 20;
// What steers libcups to a server and a default printer; put back as found when the server stops.
constexpr const char* variaveisCups[] = {"CUPS_SERVER", "CUPS_SERVERROOT", "LPDEST", "PRINTER"};

bool socketAtende(const QByteArray& caminho)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    qstrncpy(endereco.sun_path, caminho.constData(), sizeof endereco.sun_path);
    const bool atende = ::connect(fd, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0;
    ::close(fd);
    return atende;
}

// True once the child has exited (and is reaped).
bool terminou(pid_t pid)
{
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
}

bool aguardarFim(pid_t pid, int limiteMs)
{
    const QDeadlineTimer prazo(limiteMs);
    while (!terminou(pid)) {
        if (prazo.hasExpired())
            return false;
        QThread::msleep(intervaloSondagemMs);
    }
    return true;
}

void escrever(const QString& caminho, const QString& conteudo)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(conteudo.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + caminho.toStdString());
}

} // namespace

// In /tmp itself rather than the process's TMPDIR, which may be a private folder (a test's): the
// backends, run as user lp, must pass through every parent folder to reach the spool.
CupsPrivado::CupsPrivado()
    : pasta_(QStringLiteral("/tmp/cups-privado-XXXXXX"))
{
    if (!pasta_.isValid())
        throw std::runtime_error("cannot create the CUPS folder: " + pasta_.errorString().toStdString());
    // Run as root, cupsd hands jobs to the backends as user lp, which must reach the spool inside.
    QFile::setPermissions(pasta_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                             | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                             | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                             | QFileDevice::ExeOther);
    if (static_cast<std::size_t>(socket().toLocal8Bit().size()) >= sizeof(sockaddr_un::sun_path))
        throw std::runtime_error("socket path too long for a unix socket: " + socket().toStdString());
    escreverConfiguracao();

    const QByteArray conf = pasta_.filePath(QStringLiteral("cupsd.conf")).toLocal8Bit();
    const QByteArray arquivos = pasta_.filePath(QStringLiteral("cups-files.conf")).toLocal8Bit();
    const QByteArray saida = pasta_.filePath(QStringLiteral("log/cupsd.out")).toLocal8Bit();
    const char* argv[] = {"cupsd", "-f", "-c", conf.constData(), "-s", arquivos.constData(), nullptr};
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, saida.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&acoes, STDOUT_FILENO, STDERR_FILENO);
    const int erro = posix_spawn(&cupsd_, "/usr/sbin/cupsd", &acoes, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&acoes);
    if (erro != 0) {
        cupsd_ = -1;
        throw std::runtime_error(std::string("cannot run /usr/sbin/cupsd: ") + std::strerror(erro));
    }
    aguardarSocket();

    for (const char* nome : variaveisCups) {
        if (qEnvironmentVariableIsSet(nome))
            ambienteAnterior_.insert(QByteArray(nome), qgetenv(nome));
    }
    // The environment reaches threads libcups has not served yet and Qt's printing; the machine's
    // client.conf, lpoptions and default printer variables must not steer the tests.
    qputenv("CUPS_SERVER", socket().toLocal8Bit());
    qputenv("CUPS_SERVERROOT", pasta_.path().toLocal8Bit());
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    apontarLibcups();
}

CupsPrivado::~CupsPrivado()
{
    parar();
    for (const char* nome : variaveisCups) {
        if (ambienteAnterior_.contains(QByteArray(nome)))
            qputenv(nome, ambienteAnterior_.value(QByteArray(nome)));
        else
            qunsetenv(nome);
    }
    cupsSetServer(nullptr);
}

QString CupsPrivado::socket() const
{
    return pasta_.filePath(QStringLiteral("cups.sock"));
}

void CupsPrivado::apontarLibcups() const
{
    cupsSetServer(socket().toLocal8Bit().constData());
}

void CupsPrivado::escreverConfiguracao() const
{
    const QString dir = pasta_.path();
    for (const char* sub : {"spool", "cache", "state", "tmp", "log"})
        QDir(dir).mkpath(QString::fromLatin1(sub));

    // No TCP listener, no browsing, and a policy that lets the local socket do anything without
    // authentication: the folder is the test's own.
    escrever(dir + QStringLiteral("/cupsd.conf"), QStringLiteral(R"(Listen %1
Browsing No
WebInterface No
LogLevel info
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)").arg(socket()));

    // The default SystemGroup names groups an ordinary user's machine may lack; the current one exists.
    const group* grupo = ::getgrgid(::getgid());
    const QString grupoSistema = grupo ? QString::fromLocal8Bit(grupo->gr_name) : QStringLiteral("root");
    escrever(dir + QStringLiteral("/cups-files.conf"), QStringLiteral(R"(ServerRoot %1
RequestRoot %1/spool
CacheDir %1/cache
StateDir %1/state
TempDir %1/tmp
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog %1/log/access_log
ErrorLog %1/log/error_log
PageLog %1/log/page_log
Printcap %1/printcap
SystemGroup %2
)").arg(dir, grupoSistema));
}

void CupsPrivado::aguardarSocket()
{
    const QByteArray caminho = socket().toLocal8Bit();
    const QDeadlineTimer prazo(esperaInicioMs);
    while (!socketAtende(caminho)) {
        if (terminou(cupsd_)) {
            cupsd_ = -1;
            throw std::runtime_error("cupsd exited while starting:\n" + caudaDoLog().toStdString());
        }
        if (prazo.hasExpired()) {
            parar();
            throw std::runtime_error("cupsd did not answer on " + caminho.toStdString() + " within "
                                     + std::to_string(esperaInicioMs) + " ms:\n" + caudaDoLog().toStdString());
        }
        QThread::msleep(intervaloSondagemMs);
    }
}

void CupsPrivado::parar()
{
    if (cupsd_ <= 0)
        return;
    ::kill(cupsd_, SIGTERM);
    if (!aguardarFim(cupsd_, esperaFimMs)) {
        ::kill(cupsd_, SIGKILL);
        ::waitpid(cupsd_, nullptr, 0);
    }
    cupsd_ = -1;
}

void CupsPrivado::adicionarFila(const QString& nome, quint16 porta, const QString& descricao) const
{
    QStringList argumentos{QStringLiteral("-p"), nome, QStringLiteral("-E"), QStringLiteral("-v"),
                           QStringLiteral("socket://127.0.0.1:%1").arg(porta), QStringLiteral("-m"),
                           QStringLiteral("raw")};
    if (!descricao.isEmpty())
        argumentos << QStringLiteral("-D") << descricao;
    lpadmin(argumentos);
}

void CupsPrivado::definirPadrao(const QString& nome) const
{
    lpadmin({QStringLiteral("-d"), nome});
}

void CupsPrivado::lpadmin(const QStringList& argumentos) const
{
    QProcess processo;
    processo.start(QStringLiteral("lpadmin"), QStringList{QStringLiteral("-h"), socket()} + argumentos);
    const bool terminado = processo.waitForFinished(esperaInicioMs);
    if (!terminado || processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0) {
        if (!terminado)
            processo.kill();
        throw std::runtime_error("lpadmin " + argumentos.join(QLatin1Char(' ')).toStdString() + " failed: "
                                 + processo.errorString().toStdString() + "\n"
                                 + processo.readAllStandardError().toStdString());
    }
}

QString CupsPrivado::caudaDoLog() const
{
    QString texto;
    for (const char* nome : {"log/cupsd.out", "log/error_log"}) {
        QFile log(pasta_.filePath(QString::fromLatin1(nome)));
        if (log.open(QIODevice::ReadOnly))
            texto += QString::fromLocal8Bit(log.readAll());
    }
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    return linhas.mid(qMax(0, linhas.size() - 30)).join(QLatin1Char('\n'));
}
