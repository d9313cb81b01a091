#pragma once
// A plant database with the demo plant in a temporary file, the host's session on it (as the host
// opens it), and the module set up as at load time, released again after each test.
#include "../dialogs/ObservadorJanela.h"
#include "../peripherals/AplicacaoTeste.h"
#include "CargaModulo.h"
#include "EmbeddedBackend.h"
#include "OrbisDatabase.h"
#include "Session.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class ModuloTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        AplicacaoTeste();
        qputenv("ClientName", "ESTACAO01");
        sessaoHost = orbis::openOrbisDatabase(pasta.filePath(QStringLiteral("orbis.db")).toStdString(), "ORBIS", true,
                                              {"ESTACAO01", "ORBIS"});
        InicializarModulo();
    }

    void TearDown() override
    {
        FinalizarModulo();
        sessaoHost.reset();
    }

    quintptr handle() { return embeddedHandle(*sessaoHost); }

    QTemporaryDir pasta;
    std::unique_ptr<oracle::Session> sessaoHost;
};
