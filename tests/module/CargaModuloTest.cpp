// The module's load-time set-up and LibExit, in the test's own widget application: the four
// search windows, the error dialog and the data module (connection "Data_Base") are created and
// the short date format fixed; LibExit takes Translate off unhandled exceptions, frees station
// windows still open, then the search windows, the error dialog and the data module in that
// order, and clears their globals.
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
#include "TF_PesquisaGlobal.h"
#include "TF_PesquisaGlobal2.h"
#include "TF_PesquisaGlobal5.h"
#include "TF_PesquisaGlobal5Report.h"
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

    ASSERT_NE(F_PesquisaGlobal, nullptr);
    ASSERT_NE(F_PesquisaGlobal2, nullptr);
    ASSERT_NE(F_PesquisaGlobal5, nullptr);
    ASSERT_NE(F_PesquisaGlobal5Report, nullptr);
    ASSERT_NE(F_Erro, nullptr);
    ASSERT_NE(DataModule_Library, nullptr);
    for (QWidget* janela : std::initializer_list<QWidget*>{F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                                                           F_PesquisaGlobal5Report, F_Erro})
        EXPECT_FALSE(janela->isVisible()) << janela->objectName().toStdString();
    EXPECT_EQ(findDatabase(QStringLiteral("data_base")), &DataModule_Library->Database1);
    EXPECT_EQ(formatSettings().shortDateFormat(), QStringLiteral("dd/mm/yyyy"));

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
    ASSERT_TRUE(janela && janela->isVisible());
    // The windows go first, while the data module's connection still exists.
    QStringList liberados;
    for (QObject* objeto : std::initializer_list<QObject*>{janela, F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                                                           F_PesquisaGlobal5Report, F_Erro})
        QObject::connect(objeto, &QObject::destroyed,
                         [&liberados, nome = QString::fromLatin1(objeto->metaObject()->className())] {
                             liberados << nome + (findDatabase(QStringLiteral("Data_Base")) ? "" : " sem Data_Base");
                         });

    EXPECT_EQ(FinalizarModulo(), 0);

    EXPECT_EQ(liberados, (QStringList{"TF_ProducaoAutomatizada", "TF_PesquisaGlobal", "TF_PesquisaGlobal2",
                                      "TF_PesquisaGlobal5", "TF_PesquisaGlobal5Report", "TF_Erro"}));
    EXPECT_EQ(janela, nullptr);
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(findDatabase(QStringLiteral("Data_Base")), nullptr);
    // Translate is no longer the handler: the dialog it belonged to is gone.
    EXPECT_FALSE(DefinirTratadorExcecoes({}));
}

} // namespace
