#pragma once
// A CUPS server of the process's own (a test's, the demo's): cupsd in the foreground, listening only on a unix socket in a
// temporary folder, with every file it writes kept there. While it lives, libcups in this process
// (and Qt's printing, which uses libcups) talks to it instead of the machine's server.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <sys/types.h>

class CupsPrivado {
public:
    // Starts cupsd and waits until it accepts connections. Throws std::runtime_error with the
    // reason, the tail of the daemon's error log included, when it does not come up.
    CupsPrivado();
    // Stops cupsd, removes the folder and gives libcups back its previous server.
    ~CupsPrivado();
    CupsPrivado(const CupsPrivado&) = delete;
    CupsPrivado& operator=(const CupsPrivado&) = delete;

    QString socket() const;

    // A queue passing job bytes unchanged to socket://127.0.0.1:porta. descricao becomes its
    // "printer-info". Throws std::runtime_error with lpadmin's message on failure.
    void adicionarFila(const QString& nome, quint16 porta, const QString& descricao = {}) const;
    void definirPadrao(const QString& nome) const;

    // libcups keeps the server per thread: a thread other than the constructing one calls this
    // before printing.
    void apontarLibcups() const;

private:
    void escreverConfiguracao() const;
    void aguardarSocket();
    void parar();
    void lpadmin(const QStringList& argumentos) const;
    QString caudaDoLog() const;

    QTemporaryDir pasta_;
    pid_t cupsd_ = -1;
    QHash<QByteArray, QByteArray> ambienteAnterior_;
};
