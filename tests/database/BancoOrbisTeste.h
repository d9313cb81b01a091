#pragma once
// The plant's schema in a temporary database file, a host session on it set up as the host
// sets it up (national-language parameters applied), and the data module with that session
// attached, recording every statement the connection sends. The process decimal separator and
// the database's agree on ",", as on the plant's workstations.
#include "../core/ConfiguracaoFormatoTeste.h"
#include "EDatabaseError.h"
#include "EmbeddedBackend.h"
#include "MensagemDeErro.h"
#include "RegistroComandos.h"
#include "TDataModule_Library.h"

#include "OrbisDatabase.h"
#include "Session.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class BancoOrbisTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        sessaoHost = oracle::Session::open(caminho().toStdString(), {"ORBIS", orbis::orbisRoutines()});
        orbis::createOrbisSchema(*sessaoHost);
        sessaoHost->execute("UPDATE ORBIS.CONFIGURACAO_BANCO SET VALOR = ',.' WHERE NOME = 'NLS_NUMERIC_CHARACTERS'");
        sessaoHost->execute("BEGIN ORBIS.SET_NLS_PARAMETERS; END;");
        modulo = std::make_unique<TDataModule_Library>(std::make_shared<TEmbeddedDriver>(orbis::orbisRoutines()),
                                                       configuracao(), pasta.path());
        comandos.gravarDe(modulo->Database1);
        modulo->Database1.AttachHandle(embeddedHandle(*sessaoHost));
    }

    void TearDown() override
    {
        modulo.reset();
        sessaoHost.reset();
    }

    QString caminho() const { return pasta.filePath(QStringLiteral("orbis.db")); }

    // The settings of the module's own login on the test database.
    TConnectionSettings configuracao() const
    {
        return {caminho(), QStringLiteral("estacao1"), QStringLiteral("senha"),
                QString::fromStdString(orbis::defaultRolePassword())};
    }

    ConfiguracaoFormatoTeste formato{u',', u'.'};
    QTemporaryDir pasta;
    std::unique_ptr<oracle::Session> sessaoHost;
    std::unique_ptr<TDataModule_Library> modulo;
    RegistroComandos comandos;
};
