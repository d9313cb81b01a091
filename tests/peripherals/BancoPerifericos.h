#pragma once
// The plant's schema in a temporary database file, a host session on it, and the connection
// "Data_Base" attached to that session, recording what it sends: what the routines that read
// and store peripheral settings run on.
#include "ComandosBanco.h"
#include "DatabaseRegistry.h"
#include "EmbeddedBackend.h"
#include "OrbisDatabase.h"
#include "Session.h"
#include "TDatabase.h"
#include "TQuery.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

class BancoPerifericos : public ::testing::Test {
protected:
    void SetUp() override
    {
        sessaoHost = oracle::Session::open(pasta.filePath("orbis.db").toStdString(), {"ORBIS", orbis::orbisRoutines()});
        orbis::createOrbisSchema(*sessaoHost);
        banco = std::make_unique<TDatabase>(kDataBase, std::make_shared<TEmbeddedDriver>(orbis::orbisRoutines()));
        banco->setStatementLog([this](const TStatementLogEntry& entrada) {
            std::lock_guard trava(mutex);
            registro.push_back(entrada);
        });
        banco->AttachHandle(embeddedHandle(*sessaoHost));
    }

    void TearDown() override
    {
        banco.reset();
        sessaoHost.reset();
    }

    std::vector<TStatementLogEntry> enviados()
    {
        std::lock_guard trava(mutex);
        return registro;
    }

    void limparLog()
    {
        std::lock_guard trava(mutex);
        registro.clear();
    }

    // How many statements sent so far contain the text (without regard to case).
    int enviadosCom(const QString& trecho)
    {
        int n = 0;
        for (const TStatementLogEntry& e : enviados())
            n += e.sql.contains(trecho, Qt::CaseInsensitive) ? 1 : 0;
        return n;
    }

    QTemporaryDir pasta;
    std::unique_ptr<oracle::Session> sessaoHost;
    std::unique_ptr<TDatabase> banco;

private:
    std::mutex mutex;
    std::vector<TStatementLogEntry> registro;
};
