// The station's PLC session through the real tag library (loaded from the host's build folder as
// the station loads it) against the PLC simulator over loopback: the handshake of one reading,
// tags the map does not have, and a library that is missing or lacks an operation.
#include "BibliotecaTagsPlc.h"
#include "PlcSimulator.h"
#include "TClientePlc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const QString kPastaHost = QStringLiteral(PA_HOST_FOLDER);

class TClientePlcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        biblioteca.Carregar(kPastaHost);
        simulador.start();
    }

    QString servidor() const { return QStringLiteral("127.0.0.1:%1").arg(simulador.port()); }

    // The demo map's tags in their slots.
    void registrarTudo()
    {
        ASSERT_TRUE(plc.Conectar(servidor()));
        ASSERT_TRUE(plc.Registrar(98, QStringLiteral("Esteira1.DTR")));
        ASSERT_TRUE(plc.Registrar(99, QStringLiteral("Esteira1.DSR")));
        for (int i = 0; i < 32; ++i)
            ASSERT_TRUE(plc.Registrar(i, QStringLiteral("Esteira1.Leitura[%1]").arg(i)));
    }

    TBibliotecaTagsPlc biblioteca;
    TClientePlc plc{biblioteca};
    devices::PlcSimulator simulador{{"0001000010000010101R10050"}};
};

TEST_F(TClientePlcTest, UmaLeituraPeloHandshake)
{
    registrarTudo();
    EXPECT_EQ(plc.ItensRegistrados(), 34);
    EXPECT_TRUE(plc.myitemlist.contains(QStringLiteral("Esteira1.DSR")));
    EXPECT_EQ(plc.Ler(99), QStringLiteral("0"));
    ASSERT_TRUE(plc.Escrever(98, QStringLiteral("1")));
    ASSERT_TRUE(simulador.waitForRegister(99, 1, 2s));
    EXPECT_EQ(plc.Ler(99), QStringLiteral("1"));
    QString leitura;
    for (int i = 0; i < 32; ++i) {
        const std::optional<QString> v = plc.Ler(i);
        ASSERT_TRUE(v.has_value()) << i;
        if (v->toInt() != 0)
            leitura += QChar(v->toInt());
    }
    EXPECT_EQ(leitura, QStringLiteral("0001000010000010101R10050"));
    ASSERT_TRUE(plc.Escrever(98, QStringLiteral("0")));
    EXPECT_TRUE(simulador.waitForRegister(99, 0, 2s));
    plc.Desconectar();
    EXPECT_FALSE(plc.Conectado());
    EXPECT_EQ(plc.ItensRegistrados(), 0);
    EXPECT_FALSE(plc.Ler(99).has_value());
}

TEST_F(TClientePlcTest, TagForaDoMapaEServidorRecusado)
{
    ASSERT_TRUE(plc.Conectar(servidor()));
    EXPECT_FALSE(plc.Registrar(5, QStringLiteral("Esteira9.Outra")));
    EXPECT_FALSE(plc.Ler(5).has_value());
    EXPECT_FALSE(plc.Escrever(5, QStringLiteral("1")));
    plc.Desconectar();
    // A server nobody listens on: the handle is -1 and nothing registers.
    EXPECT_FALSE(plc.Conectar(QStringLiteral("127.0.0.1:1")));
    EXPECT_FALSE(plc.Registrar(98, QStringLiteral("Esteira1.DTR")));
}

TEST(BibliotecaTagsPlc, ArquivoOuOperacaoQueFalta)
{
    TBibliotecaTagsPlc biblioteca;
    QTemporaryDir vazia;
    EXPECT_THROW(biblioteca.Carregar(vazia.path()), EBibliotecaTagsPlc);
    EXPECT_FALSE(biblioteca.Carregada());
    // Another shared library in the library's place: it loads but has none of the operations.
    QTemporaryDir outra;
    const QString qualquer = QStringLiteral(PA_OTHER_SHARED_LIBRARY);
    ASSERT_TRUE(QFile::copy(qualquer, TBibliotecaTagsPlc::Arquivo(outra.path())));
    try {
        biblioteca.Carregar(outra.path());
        FAIL() << "a library without the operations loaded";
    } catch (const EBibliotecaTagsPlc& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("ConnectOPC"))) << e.what();
    }
    EXPECT_FALSE(biblioteca.Carregada());
    TClientePlc plc(biblioteca);
    EXPECT_FALSE(plc.Conectar(QStringLiteral("127.0.0.1:1")));
    plc.Desconectar();
}

} // namespace
