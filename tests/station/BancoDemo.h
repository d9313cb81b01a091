#pragma once
// The demo plant in a temporary database file, attached as "Data_Base" to a host session: what the
// station's database routines run on, without windows or devices.
#include "ComandosBanco.h"
#include "DatabaseRegistry.h"
#include "EmbeddedBackend.h"
#include "OrbisDatabase.h"
#include "RotinasAuxiliares.h"
#include "Session.h"
#include "TDatabase.h"
#include "TQuery.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class BancoDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        sessaoHost = oracle::Session::open(pasta.filePath("orbis.db").toStdString(), {"ORBIS", orbis::orbisRoutines()});
        orbis::createOrbisSchema(*sessaoHost);
        orbis::DemoOptions demo;
        demo.workstation = RetornaNomeEstacao().toStdString();
        demo.printerPort = pasta.filePath("etiquetas.prn").toStdString();
        orbis::loadDemoPlant(*sessaoHost, demo);
        banco = std::make_unique<TDatabase>(kDataBase, std::make_shared<TEmbeddedDriver>(orbis::orbisRoutines()));
        banco->AttachHandle(embeddedHandle(*sessaoHost));
    }

    void TearDown() override
    {
        banco.reset();
        sessaoHost.reset();
    }

    QTemporaryDir pasta;
    std::unique_ptr<oracle::Session> sessaoHost;
    std::unique_ptr<TDatabase> banco;
};
