#pragma once
// A database file in a temporary folder, a host session on it, and the connection "Data_Base"
// with that session attached, recording every statement it sends.
#include "EDatabaseError.h"
#include "EmbeddedBackend.h"
#include "MensagemDeErro.h"
#include "RegistroComandos.h"
#include "TDatabase.h"

#include "Session.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class ConexaoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        sessaoHost = oracle::Session::open(caminho().toStdString(), {"ORBIS", nullptr});
        banco = std::make_unique<TDatabase>(QStringLiteral("Data_Base"), std::make_shared<TEmbeddedDriver>(nullptr));
        comandos.gravarDe(*banco);
        banco->AttachHandle(embeddedHandle(*sessaoHost));
    }

    void TearDown() override
    {
        banco.reset();
        sessaoHost.reset();
    }

    QString caminho() const { return pasta.filePath(QStringLiteral("teste.db")); }

    QTemporaryDir pasta;
    std::unique_ptr<oracle::Session> sessaoHost;
    std::unique_ptr<TDatabase> banco;
    RegistroComandos comandos;
};
