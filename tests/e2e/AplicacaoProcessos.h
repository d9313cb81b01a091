#pragma once
// The application object the end-to-end tests need to run and watch the programs they start.
#include <QCoreApplication>

inline void garantirAplicacao()
{
    static int argc = 1;
    static char nome[] = "e2e_tests";
    static char* argv[] = {nome, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}
