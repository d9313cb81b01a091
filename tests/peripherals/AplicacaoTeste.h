#pragma once
// The widget application of a test program, on the offscreen platform, created on first use and
// kept for the program's life (device objects and message boxes need it).
#include <QApplication>

inline QApplication& AplicacaoTeste()
{
    static QApplication* aplicacao = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char nome[] = "peripherals_tests";
        static char* argv[] = {nome, nullptr};
        return new QApplication(argc, argv);
    }();
    return *aplicacao;
}
