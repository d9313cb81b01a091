#pragma once
// What the benchmarks of the station window share: the demo plant in a database file of the run's
// folder, attached as the station's "Data_Base", with this workstation's labels printed to a file
// of that folder, and a wait that keeps the window's events running.
#include "EmbeddedBackend.h"
#include "OrbisDatabase.h"
#include "RotinasAuxiliares.h"
#include "TDatabase.h"
#include "TQuery.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace bench {

// Before the application is built: offscreen unless a platform was chosen, and PORT.INI and the
// monitor logs in the run's folder.
inline void prepararAmbiente(const QTemporaryDir& pasta)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TMPDIR", pasta.path().toLocal8Bit());
}

struct PlantaDemo {
    explicit PlantaDemo(const QTemporaryDir& pasta)
        : sessao(oracle::Session::open(pasta.filePath("bench.db").toStdString(), {"ORBIS", orbis::orbisRoutines()}))
        , banco(QStringLiteral("Data_Base"), std::make_shared<TEmbeddedDriver>(orbis::orbisRoutines()))
    {
        orbis::createOrbisSchema(*sessao);
        orbis::DemoOptions demo;
        demo.workstation = RetornaNomeEstacao().toStdString();
        demo.printerPort = pasta.filePath("etiquetas.prn").toStdString();
        orbis::loadDemoPlant(*sessao, demo);
        banco.AttachHandle(embeddedHandle(*sessao));
    }
    // The station's window must be gone by then.
    ~PlantaDemo() { banco.DetachHandle(); }
    PlantaDemo(const PlantaDemo&) = delete;
    PlantaDemo& operator=(const PlantaDemo&) = delete;

    std::unique_ptr<oracle::Session> sessao;
    TDatabase banco;
};

inline int contar(const QString& sql)
{
    TQuery q(QStringLiteral("Data_Base"));
    q.SQL() << sql;
    q.Open();
    return q.Fields(0).AsInteger();
}

// False when the condition does not hold within 10 s.
inline bool aguardar(const std::function<bool()>& condicao)
{
    QDeadlineTimer prazo(10000);
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace bench
