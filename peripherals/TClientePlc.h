#pragma once
// The station's session with its PLC through the tag library: the connection, its group and one
// registered item per slot (the data slots 0 to 31, the station's ready flag 98, the PLC's
// data-ready flag 99). The reading thread reads and writes while the window's thread lowers the
// ready flag and stops the session when the station stops, so every call holds the session's lock;
// each library call is bounded.
#include "BibliotecaTagsPlc.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <optional>

class TClientePlc {
public:
    explicit TClientePlc(TBibliotecaTagsPlc& biblioteca) : biblioteca_(biblioteca) {}
    // A session left connected (a thread that ended on an error) is closed with it.
    ~TClientePlc() { Desconectar(); }
    TClientePlc(const TClientePlc&) = delete;
    TClientePlc& operator=(const TClientePlc&) = delete;

    // Connects to the tag server, adds the group and lists the server's item names; false when
    // the library is not loaded or the server refused (handle -1).
    bool Conectar(const QString& servidor);
    bool Conectado() const;
    // Registers the tag under the slot; false when it cannot be registered.
    bool Registrar(int slot, const QString& tag);
    int ItensRegistrados() const;
    // The slot's value as text; nullopt when it cannot be read.
    std::optional<QString> Ler(int slot);
    bool Escrever(int slot, const QString& valor);
    // Removes every registered item, then the group, then the connection; nothing to do when not
    // connected or the library is not loaded.
    void Desconectar();

    // The server's item names, as listed when connecting (at most 100).
    QStringList myitemlist;

private:
    TBibliotecaTagsPlc& biblioteca_;
    mutable QMutex trava_;
    qint32 myconnectionhandle = -1;
    qint32 mygrouphandle = -1;
    QHash<int, qint32> itens_;
};
