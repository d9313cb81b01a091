#include "TClientePlc.h"

#include <QMutexLocker>

#include <algorithm>

namespace {
constexpr int kTamanhoNome = 100;
constexpr int kTamanhoValor = 64;
} // namespace

bool TClientePlc::Conectar(const QString& servidor)
{
    const QMutexLocker trava(&trava_);
    if (!biblioteca_.Carregada())
        return false;
    myconnectionhandle = biblioteca_.ConnectOPC("", servidor.toLocal8Bit().constData(), 1);
    if (myconnectionhandle == -1)
        return false;
    qint32 taxa = 0;
    float bandaMorta = 0;
    mygrouphandle = biblioteca_.AddOPCGroup(myconnectionhandle, "", &taxa, &bandaMorta);
    myitemlist.clear();
    const qint32 n = std::min(biblioteca_.NumberOfOPCItems(myconnectionhandle), kTamanhoNome);
    for (qint32 i = 0; i < n; ++i) {
        char nome[kTamanhoNome] = {};
        if (biblioteca_.GetOPCItemName(myconnectionhandle, i, nome, kTamanhoNome) == 0)
            myitemlist << QString::fromLocal8Bit(nome);
    }
    return true;
}

bool TClientePlc::Conectado() const
{
    const QMutexLocker trava(&trava_);
    return myconnectionhandle != -1;
}

bool TClientePlc::Registrar(int slot, const QString& tag)
{
    const QMutexLocker trava(&trava_);
    if (!biblioteca_.Carregada() || myconnectionhandle == -1)
        return false;
    const qint32 item = biblioteca_.AddOPCItem(myconnectionhandle, mygrouphandle, tag.toLocal8Bit().constData());
    if (item == -1)
        return false;
    itens_.insert(slot, item);
    return true;
}

int TClientePlc::ItensRegistrados() const
{
    const QMutexLocker trava(&trava_);
    return static_cast<int>(itens_.size());
}

std::optional<QString> TClientePlc::Ler(int slot)
{
    const QMutexLocker trava(&trava_);
    if (!biblioteca_.Carregada() || !itens_.contains(slot))
        return std::nullopt;
    char valor[kTamanhoValor] = {};
    std::int64_t instante = 0;
    std::int32_t qualidade = 0;
    if (biblioteca_.ReadOPCItem(myconnectionhandle, mygrouphandle, itens_.value(slot), valor, kTamanhoValor, &instante,
                                &qualidade)
        != 0)
        return std::nullopt;
    double mytimestamp = 0;
    biblioteca_.ConvertFileTimeToVBDate(instante, &mytimestamp);
    return QString::fromLocal8Bit(valor);
}

bool TClientePlc::Escrever(int slot, const QString& valor)
{
    const QMutexLocker trava(&trava_);
    if (!biblioteca_.Carregada() || !itens_.contains(slot))
        return false;
    return biblioteca_.WriteOPCItem(myconnectionhandle, mygrouphandle, itens_.value(slot), valor.toLocal8Bit().constData(), 0)
        == 0;
}

void TClientePlc::Desconectar()
{
    const QMutexLocker trava(&trava_);
    if (!biblioteca_.Carregada() || myconnectionhandle == -1)
        return;
    for (const qint32 item : std::as_const(itens_))
        biblioteca_.RemoveOPCItem(myconnectionhandle, mygrouphandle, item);
    itens_.clear();
    biblioteca_.RemoveOPCGroup(myconnectionhandle, mygrouphandle);
    biblioteca_.DisconnectOPC(myconnectionhandle);
    myconnectionhandle = -1;
    mygrouphandle = -1;
}
