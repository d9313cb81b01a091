#include "TratadorExcecoes.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QtDebug>

#include <mutex>
#include <stdexcept>

namespace {

std::mutex mutexTratador;
TTratadorExcecoes tratadorInstalado;

TTratadorExcecoes tratadorAtual()
{
    std::lock_guard trava(mutexTratador);
    return tratadorInstalado;
}

void registrarNoLog(const QString& mensagem)
{
    qCritical().noquote() << QStringLiteral("Exceção não tratada:") << mensagem;
}

void entregar(QObject* sender, const std::exception& e)
{
    const TTratadorExcecoes tratador = tratadorAtual();
    if (!tratador) {
        registrarNoLog(MensagemExcecao(e));
        return;
    }
    try {
        tratador(sender, e);
    } catch (const std::exception& falha) {
        registrarNoLog(MensagemExcecao(e) + QStringLiteral(" (o tratador falhou: ") + MensagemExcecao(falha) + u')');
    } catch (...) {
        registrarNoLog(MensagemExcecao(e));
    }
}

void entregarNaThreadDaAplicacao(QObject* sender, const std::exception& e)
{
    QCoreApplication* aplicacao = QCoreApplication::instance();
    if (!aplicacao || QThread::currentThread() == aplicacao->thread())
        entregar(sender, e);
    else
        QMetaObject::invokeMethod(aplicacao, [sender, &e] { entregar(sender, e); }, Qt::BlockingQueuedConnection);
}

} // namespace

TTratadorExcecoes DefinirTratadorExcecoes(TTratadorExcecoes tratador)
{
    std::lock_guard trava(mutexTratador);
    return std::exchange(tratadorInstalado, std::move(tratador));
}

QString MensagemExcecao(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

void TratarExcecaoCorrente(QObject* sender) noexcept
{
    try {
        try {
            throw;
        } catch (const std::exception& e) {
            entregarNaThreadDaAplicacao(sender, e);
        } catch (...) {
            entregarNaThreadDaAplicacao(sender, std::runtime_error("Exceção desconhecida"));
        }
    } catch (...) {
        registrarNoLog(QStringLiteral("falha ao entregar uma exceção ao tratador"));
    }
}
