// The module's load-time set-up and LibExit, in the test's own widget application: the error dialog and the data module (connection "Data_Base") are created and the short date
// format fixed; LibExit takes Translate off unhandled exceptions, frees station windows still
// open, the error dialog and the data module, and clears their globals.
#include "../peripherals/AplicacaoTeste.h"
#include "AberturaProducaoAutomatizada.h"
#include "CargaModulo.h"
#include "DatabaseRegistry.h"
#include "EmbeddedBackend.h"
#include "FormatSettings.h"
#include "OrbisDatabase.h"
#include "SincronizacaoSessao.h"
#include "TDataModule_Library.h"
#include "TF_Erro.h"
#include "TF_ProducaoAutomatizada.h"
#include "TratadorExcecoes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CargaModulo, inicializacaoCriaOsSingletonsEFixaAData)
{
    AplicacaoTeste();
    formatSettings().setShortDateFormat(QStringLiteral("yyyy-mm-dd"));

    InicializarModulo();

    ASSERT_NE(F_Erro, nullptr);
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_EQ(findDatabase(QStringLiteral("data_base")), &DataModule_Library->Database1);
    EXPECT_EQ(formatSettings().shortDateFormat(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_FALSE(F_Erro->isVisible());

    EXPECT_EQ(FinalizarModulo(), 0);
}

TEST(CargaModulo, libExitLiberaTudoNaOrdemELimpaOsGlobais)
{
    AplicacaoTeste();
    QTemporaryDir pasta;
    qputenv("ClientName", "ESTACAO01");
    auto sessao = orbis::openOrbisDatabase(pasta.filePath(QStringLiteral("orbis.db")).toStdString(), "ORBIS", true,
                                           {"ESTACAO01", "ORBIS"});
    InicializarModulo();
    SincronizarSessao(embeddedHandle(*sessao));
    AbrirProducaoAutomatizada(false);
    QPointer<TF_ProducaoAutomatizada> janela = F_ProducaoAutomatizada;
    QPointer<TF_Erro> erro = F_Erro;
    ASSERT_TRUE(janela && janela->isVisible());

    EXPECT_EQ(FinalizarModulo(), 0);

    EXPECT_EQ(janela, nullptr);
    EXPECT_EQ(erro, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(findDatabase(QStringLiteral("Data_Base")), nullptr);
    // Translate is no longer the handler: the dialog it belonged to is gone.
    EXPECT_FALSE(DefinirTratadorExcecoes({}));
}

} // namespace
