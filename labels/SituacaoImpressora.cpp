#include "SituacaoImpressora.h"

#include <QDateTime>
#include <QHash>

#include <mutex>

namespace SituacaoImpressora {

namespace {

struct TRegistro {
    bool falhou = false;
    QString detalhe;
    qint64 ultimaImpressaMs = 0;
};

std::mutex& trava()
{
    static std::mutex mutex;
    return mutex;
}

QHash<QString, TRegistro>& registros()
{
    static QHash<QString, TRegistro> porPorta;
    return porPorta;
}

} // namespace

void Impressa(const QString& porta)
{
    std::lock_guard guarda(trava());
    TRegistro& r = registros()[porta];
    r.falhou = false;
    r.detalhe.clear();
    r.ultimaImpressaMs = QDateTime::currentMSecsSinceEpoch();
}

void Falhou(const QString& porta, const QString& detalhe)
{
    std::lock_guard guarda(trava());
    TRegistro& r = registros()[porta];
    r.falhou = true;
    r.detalhe = detalhe;
}

TEstadoDispositivo Estado(const QString& porta)
{
    TEstadoDispositivo estado;
    estado.nome = QStringLiteral("Impressora ") + porta;
    std::lock_guard guarda(trava());
    const auto r = registros().constFind(porta);
    if (r == registros().cend())
        return estado;
    estado.situacao = r->falhou ? SituacaoDispositivo::Perdido : SituacaoDispositivo::Conectado;
    estado.detalhe = r->detalhe;
    estado.ultimoDadoMs = r->ultimaImpressaMs;
    return estado;
}

} // namespace SituacaoImpressora
