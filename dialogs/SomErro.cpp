#include "SomErro.h"

#include <QApplication>
#include <QDir>

#include <mutex>
#include <utility>

namespace {

std::mutex mutexBipe;
std::function<void()> bipeInstalado;

QString arquivoPadrao()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\work\\Erro.wav");
#else
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Erro.wav"));
#endif
}

} // namespace

QString ArquivoSomErro()
{
    const QString configurado = qEnvironmentVariable("PA_ERROR_SOUND");
    return configurado.isEmpty() ? arquivoPadrao() : configurado;
}

void BipeSistema()
{
    std::function<void()> bipe;
    {
        std::lock_guard trava(mutexBipe);
        bipe = bipeInstalado;
    }
    if (bipe)
        bipe();
    else
        QApplication::beep();
}

std::function<void()> DefinirBipe(std::function<void()> bipe)
{
    std::lock_guard trava(mutexBipe);
    return std::exchange(bipeInstalado, std::move(bipe));
}
