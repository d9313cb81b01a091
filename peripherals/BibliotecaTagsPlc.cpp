/*
 * Opens the tag client library with dlopen and fills the object's function pointers one at a time
 * through dlsym. The handle and the pointers change together: Carregar starts from the state
 * Descarregar leaves, so a reload cannot mix addresses from two libraries. One absent operation
 * undoes the whole load.
 */
#include "BibliotecaTagsPlc.h"

#include <QDir>

#include <dlfcn.h>

namespace {
template <typename Funcao>
void procurar(void* biblioteca, const char* nome, Funcao& destino, QString& faltando)
{
    destino = reinterpret_cast<Funcao>(dlsym(biblioteca, nome));
    // Keeps the first name that fails; the remaining lookups still run but do not replace it.
    if (!destino && faltando.isEmpty())
        faltando = QString::fromLatin1(nome);
}
} // namespace

TBibliotecaTagsPlc::~TBibliotecaTagsPlc()
{
    Descarregar();
}

QString TBibliotecaTagsPlc::Arquivo(const QString& pasta)
{
    return QDir(pasta).filePath(QStringLiteral("libWTClient.so"));
}

void TBibliotecaTagsPlc::Carregar(const QString& pasta)
{
    Descarregar();
    const QString arquivo = Arquivo(pasta);
    // RTLD_NOW resolves the library's own undefined functions here, so a missing dependency fails
    // this call and not a later operation.
    void* biblioteca = dlopen(arquivo.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca)
        throw EBibliotecaTagsPlc(QStringLiteral("Biblioteca de tags do PLC não carregada: %1").arg(QString::fromLocal8Bit(dlerror())));
    // Stored before the lookups because Descarregar closes only what biblioteca_ holds, and the
    // failure path below depends on it.
    biblioteca_ = biblioteca;
    QString faltando;
    procurar(biblioteca, "ConnectOPC", ConnectOPC, faltando);
    procurar(biblioteca, "AddOPCGroup", AddOPCGroup, faltando);
    procurar(biblioteca, "NumberOfOPCItems", NumberOfOPCItems, faltando);
    procurar(biblioteca, "GetOPCItemName", GetOPCItemName, faltando);
    procurar(biblioteca, "AddOPCItem", AddOPCItem, faltando);
    procurar(biblioteca, "ReadOPCItem", ReadOPCItem, faltando);
    procurar(biblioteca, "ConvertFileTimeToVBDate", ConvertFileTimeToVBDate, faltando);
    procurar(biblioteca, "WriteOPCItem", WriteOPCItem, faltando);
    procurar(biblioteca, "RemoveOPCItem", RemoveOPCItem, faltando);
    procurar(biblioteca, "RemoveOPCGroup", RemoveOPCGroup, faltando);
    procurar(biblioteca, "DisconnectOPC", DisconnectOPC, faltando);
    if (!faltando.isEmpty()) {
        Descarregar();
        throw EBibliotecaTagsPlc(QStringLiteral("Operação %1 não encontrada em %2").arg(faltando, arquivo));
    }
}

void TBibliotecaTagsPlc::Descarregar()
{
    // These addresses point into the library, so they are cleared before dlclose can unmap it.
    ConnectOPC = nullptr;
    AddOPCGroup = nullptr;
    NumberOfOPCItems = nullptr;
    GetOPCItemName = nullptr;
    AddOPCItem = nullptr;
    ReadOPCItem = nullptr;
    ConvertFileTimeToVBDate = nullptr;
    WriteOPCItem = nullptr;
    RemoveOPCItem = nullptr;
    RemoveOPCGroup = nullptr;
    DisconnectOPC = nullptr;
    if (biblioteca_)
        dlclose(biblioteca_);
    biblioteca_ = nullptr;
}
