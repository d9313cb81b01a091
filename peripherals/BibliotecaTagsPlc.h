#pragma once
// The PLC tag client library (libWTClient.so), loaded at run time from the host application's
// folder, with its eleven operations looked up by name. The operations are null until the library
// has loaded: callers check Carregada(). The library itself serialises calls from several threads.
#include "WTClient.h"

#include <QString>

#include <stdexcept>

class EBibliotecaTagsPlc : public std::runtime_error {
public:
    explicit EBibliotecaTagsPlc(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

class TBibliotecaTagsPlc {
public:
    TBibliotecaTagsPlc() = default;
    ~TBibliotecaTagsPlc();
    TBibliotecaTagsPlc(const TBibliotecaTagsPlc&) = delete;
    TBibliotecaTagsPlc& operator=(const TBibliotecaTagsPlc&) = delete;

    // Loads the library from the folder; throws EBibliotecaTagsPlc naming the file or the
    // operation that is missing, leaving nothing loaded.
    void Carregar(const QString& pasta);
    bool Carregada() const { return biblioteca_ != nullptr; }

    ConnectOPCFunc ConnectOPC = nullptr;
    AddOPCGroupFunc AddOPCGroup = nullptr;
    NumberOfOPCItemsFunc NumberOfOPCItems = nullptr;
    GetOPCItemNameFunc GetOPCItemName = nullptr;
    AddOPCItemFunc AddOPCItem = nullptr;
    ReadOPCItemFunc ReadOPCItem = nullptr;
    ConvertFileTimeToVBDateFunc ConvertFileTimeToVBDate = nullptr;
    WriteOPCItemFunc WriteOPCItem = nullptr;
    RemoveOPCItemFunc RemoveOPCItem = nullptr;
    RemoveOPCGroupFunc RemoveOPCGroup = nullptr;
    DisconnectOPCFunc DisconnectOPC = nullptr;

    // The library's file name in a folder.
    static QString Arquivo(const QString& pasta);

private:
    void Descarregar();

    void* biblioteca_ = nullptr;
};
