#include "ModuleLibrary.h"

#include <QFileInfo>

namespace {

template <typename Function>
bool resolve(QLibrary& library, const char* name, Function& function, QString& error)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    if (!function)
        error = QStringLiteral("%1 does not export %2").arg(library.fileName(), QString::fromLatin1(name));
    return function != nullptr;
}

} // namespace

bool ModuleLibrary::load(const QString& path, QString& error)
{
    if (!QFileInfo(path).isFile()) {
        error = QStringLiteral("module library %1 not found").arg(path);
        return false;
    }
    library_.setFileName(QFileInfo(path).absoluteFilePath());
    if (!library_.load()) {
        error = library_.errorString();
        return false;
    }
    return resolve(library_, "DBSync", DBSync, error)
        && resolve(library_, "Ex_F_ProducaoAutomatizada", Ex_F_ProducaoAutomatizada, error)
        && resolve(library_, "LibExit", LibExit, error);
}
