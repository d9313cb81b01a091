// The built module library loaded by a program that has no Qt application, as a host without one
// would: loading makes the module's own widget application, the exports adopt the session and
// open the station window, and LibExit releases that application again.
#include "EmbeddedBackend.h"
#include "ModuloProducaoAutomatizada.h"
#include "OrbisDatabase.h"
#include "Session.h"

#include <QApplication>
#include <QLibrary>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ModuloSemAplicacao, carregarCriaAAplicacaoQueLibExitLibera)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ClientName", "ESTACAO01");
    QTemporaryDir pasta;
    auto sessao = orbis::openOrbisDatabase(pasta.filePath(QStringLiteral("orbis.db")).toStdString(), "ORBIS", true,
                                           {"ESTACAO01", "ORBIS"});
    sessao->execute("insert into orbis.orbis_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 1)");
    ASSERT_EQ(QCoreApplication::instance(), nullptr);

    QLibrary modulo(QStringLiteral(PA_MODULE_FILE));
    ASSERT_TRUE(modulo.load()) << modulo.errorString().toStdString();
    auto dbSync = reinterpret_cast<TDBSync>(modulo.resolve("DBSync"));
    auto abrir = reinterpret_cast<TEx_F_ProducaoAutomatizada>(modulo.resolve("Ex_F_ProducaoAutomatizada"));
    auto libExit = reinterpret_cast<TLibExit>(modulo.resolve("LibExit"));
    ASSERT_TRUE(dbSync && abrir && libExit);
    EXPECT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);

    dbSync(0, embeddedHandle(*sessao), 0);
    abrir(0, 0);

    int visiveis = 0;
    for (QWidget* janela : QApplication::topLevelWidgets())
        visiveis += janela->isVisible();
    EXPECT_EQ(visiveis, 1);
    EXPECT_EQ(sessao->queryValue("select count(*) from orbis.orbis_session").asDouble(), 0.0);

    EXPECT_EQ(libExit(), 0);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

} // namespace
