#pragma once
// The module library as the host sees it: loaded from a path, its three exports resolved. It is
// never unloaded: windows and objects it made may outlive LibExit until the process ends.
#include "ModuloProducaoAutomatizada.h"

#include <QLibrary>
#include <QString>

class ModuleLibrary {
public:
    // Loads the library (running its load-time set-up) and resolves DBSync,
    // Ex_F_ProducaoAutomatizada and LibExit. False with a message saying what failed.
    bool load(const QString& path, QString& error);

    TDBSync DBSync = nullptr;
    TEx_F_ProducaoAutomatizada Ex_F_ProducaoAutomatizada = nullptr;
    TLibExit LibExit = nullptr;

private:
    QLibrary library_;
};
