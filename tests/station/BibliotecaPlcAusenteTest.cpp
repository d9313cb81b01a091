// The Asuan line started by a program whose folder holds no PLC tag library (this test program is
// built in a folder of its own): the start-up stops, ERROR_9994 is its first row, and the PLC is
// never reached.
#include "EsteiraAsuanTeste.h"

#include "BibliotecaTagsPlc.h"
#include "TextosErro.h"

#include <QCoreApplication>
#include <QFile>

namespace {

using BibliotecaPlcAusenteTest = EsteiraAsuanTeste;

TEST_F(BibliotecaPlcAusenteTest, InicioParaComErro9994PrimeiroGravado)
{
    ASSERT_FALSE(QFile::exists(TBibliotecaTagsPlc::Arquivo(QCoreApplication::applicationDirPath())));
    abrirJanela(kLinhaAsuan);
    janela->cbMonitorar->click();
    const QString ultimaAntes = ultimoIdAuditoria();
    QTest::mouseClick(janela->btnInicio, Qt::LeftButton);
    EXPECT_EQ(janela->btnInicio->text(), QStringLiteral("Iniciar"));
    EXPECT_EQ(status(), QStringLiteral("Parado"));
    const QString e9996 = TextosErro::Mensagem(QStringLiteral("ERROR_9996"));
    EXPECT_EQ(mensagensDesde(ultimaAntes),
              (QStringList{TextosErro::Mensagem(QStringLiteral("ERROR_9994")), e9996, e9996,
                           TextosErro::Mensagem(QStringLiteral("ERROR_9993"))}));
    // The first row is on the window's line.
    EXPECT_EQ(consultar(QStringLiteral("SELECT ID_LINHA_PRODUCAO FROM ORBIS_PCP.PRODUCAO_AUTOMATICA WHERE ID_PRODUCAO_AUTOMATICA = "
                                       "(SELECT MIN(ID_PRODUCAO_AUTOMATICA) FROM ORBIS_PCP.PRODUCAO_AUTOMATICA "
                                       "WHERE ID_PRODUCAO_AUTOMATICA > %1)").arg(ultimaAntes)),
              QStringLiteral("4"));
    // The operator is not told of a tag server: it was never asked.
    EXPECT_TRUE(advertencias.textos().isEmpty()) << advertencias.textos().join(u'\n').toStdString();
    EXPECT_EQ(plc.connectionsAccepted(), 0u);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !janela->LinhasMonitor().filter(QStringLiteral("Biblioteca de tags do PLC não carregada")).isEmpty(); },
        kEsperaMs));
}

} // namespace
