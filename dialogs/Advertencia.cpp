#include "Advertencia.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>
#include <QtDebug>

#include <mutex>
#include <utility>

namespace {

std::mutex mutexExibicao;
TExibicaoAdvertencia exibicaoInstalada;

void mostrarCaixa(const QString& texto)
{
    QMessageBox caixa(QMessageBox::Warning, TituloAdvertencia, texto, QMessageBox::Ok);
    caixa.exec();
}

void exibirModal(const QString& texto)
{
    auto* aplicacao = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!aplicacao) {
        qWarning().noquote() << TituloAdvertencia << texto;
        return;
    }
    if (QThread::currentThread() == aplicacao->thread())
        mostrarCaixa(texto);
    else
        QMetaObject::invokeMethod(aplicacao, [texto] { mostrarCaixa(texto); },
                                  Qt::BlockingQueuedConnection);
}

} // namespace

void ExibirAdvertencia(const QString& texto)
{
    TExibicaoAdvertencia exibicao;
    {
        std::lock_guard trava(mutexExibicao);
        exibicao = exibicaoInstalada;
    }
    if (exibicao)
        exibicao(texto);
    else
        exibirModal(texto);
}

TExibicaoAdvertencia DefinirExibicaoAdvertencia(TExibicaoAdvertencia exibicao)
{
    std::lock_guard trava(mutexExibicao);
    return std::exchange(exibicaoInstalada, std::move(exibicao));
}
