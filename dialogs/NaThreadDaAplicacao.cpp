#include "NaThreadDaAplicacao.h"

#include "TratadorExcecoes.h"

#include <QCoreApplication>
#include <QThread>

void NaThreadDaAplicacao(const std::function<void()>& passo)
{
    QCoreApplication* aplicacao = QCoreApplication::instance();
    if (!aplicacao || QThread::currentThread() == aplicacao->thread()) {
        ExecutarProtegido(aplicacao, passo);
        return;
    }
    QMetaObject::invokeMethod(
        aplicacao, [&] { ExecutarProtegido(aplicacao, passo); }, Qt::BlockingQueuedConnection);
}
