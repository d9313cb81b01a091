// Finding a scale whose port moved, on real pseudo-terminals mapped to COM names and the plant's
// schema: the scale where it is configured, the scale moved to another COM name (busy ports
// passed over), no scale anywhere, detection switched off, and the storing of a port.
#include "AmbientePortas.h"
#include "AplicacaoTeste.h"
#include "BancoPerifericos.h"
#include "CapturaAdvertencias.h"
#include "CarregarParametrizacaoPeriferico.h"
#include "DeteccaoPortaBalanca.h"
#include "RotinasBalanca.h"
#include "SerialScaleSimulator.h"
#include "TPortaSerial.h"
#include "TSeparadorPacotes.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

namespace {

using namespace std::chrono_literals;

// Compared as a whole against the list of captured warnings, so a change to the wording in the
// program has to be made here too.
const QString balancaNaoLocalizada = QStringLiteral(
    "Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!");
// Text looked for in the statements sent to the database, to tell whether a detected port was
// stored.
const QString chamadaGravacao = QStringLiteral("setar_porta_serial_balanca");

class DetectarPorta : public BancoPerifericos {
protected:
    void SetUp() override
    {
        AplicacaoTeste();
        BancoPerifericos::SetUp();
        // The start and end codes 2 and 13 are the same characters the separator gets below. The
        // item inserted next has id 10, which abrirEDetectar and portaGravada rely on, and starts
        // with detection switched on and COM3 as its port.
        executar("INSERT INTO ORBIS_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO,"
                 " BITS_SEGUNDOS, BITS_DADOS, BITS_PARADA, PARIDADE, CONTROLE_FLUXO, INICIO_STRING, FIM_STRING)"
                 " VALUES (1, 1, 'ESTACAO01', 9600, 8, 1, 'NENHUM', 'NENHUM', 2, 13)");
        executar("INSERT INTO ORBIS_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, ID_PARAMETRO_BALANCA,"
                 " PADRAO, COMUNICACAO, PORTA, DETECTAR_PORTA_SERIAL) VALUES (10, 1, 1, 'S', 'COM3', 1)");
        separador.setInicio(QString(QChar(2)));
        separador.setFim(QString(QChar(13)));
        // The separator is attached to the port object, not to a port name, so it should go on
        // delivering packets when detection reopens the same object under another name.
        separador.anexar(&porta);
    }

    // A scale on a line of its own, plugged in under the name; silent ones never say a word.
    devices::SerialScaleSimulator& ligarBalanca(const QString& nome, bool silenciosa = false)
    {
        devices::ScaleFaults falhas;
        if (silenciosa)
            falhas.silentAfter = 0;
        // Held by unique_ptr so that the returned reference stays valid when the vector grows. The
        // single reading of 7.5 arrives as "  S 007500", that is, in thousandths.
        auto& b = balancas.emplace_back(std::make_unique<devices::SerialScaleSimulator>(
            devices::ScaleFormat{}, std::vector<devices::ScaleReading>{{7.5, true, 1}}, falhas, 20ms));
        ambiente.conectar(nome, QString::fromStdString(b->devicePath()));
        b->start();
        return *b;
    }

    // The station's order: load, open the configured port, then detect.
    TParametrizacaoPeriferico abrirEDetectar()
    {
        const TParametrizacaoPeriferico p = CarregarParametrizacaoPeriferico(1, "ESTACAO01", 10);
        AbrirPortaBalanca(&porta, p);
        // Loading and opening have already run by now, so clearing the log here leaves only what
        // detection itself sends to be counted.
        limparLog();
        DetectarPortaBalanca(p, porta);
        return p;
    }

    // Reads the column straight from the table, so a test can check the stored port without going
    // through CarregarParametrizacaoPeriferico.
    QString portaGravada() { return consultar("SELECT PORTA FROM ORBIS_PCP.PARAMETRO_BALANCA_ITEM WHERE ID_PARAMETRO_BALANCA_ITEM = 10"); }

    // Members are destroyed in reverse order: the separator and the port go before the simulators
    // whose lines the port may hold, and the name mapping goes last. Keep that order when adding
    // members.
    AmbientePortas ambiente;
    std::vector<std::unique_ptr<devices::SerialScaleSimulator>> balancas;
    TPortaSerial porta;
    TSeparadorPacotes separador;
    CapturaAdvertencias advertencias;
};

TEST_F(DetectarPorta, balancaNaPortaConfiguradaNaoGravaNada)
{
    ligarBalanca("COM3");

    abrirEDetectar();

    EXPECT_TRUE(porta.isOpen());
    EXPECT_EQ(porta.porta(), "COM3");
    EXPECT_EQ(enviadosCom(chamadaGravacao), 0);
    EXPECT_EQ(portaGravada(), "COM3");
    EXPECT_TRUE(advertencias.textos().isEmpty());
}

TEST_F(DetectarPorta, balancaMudouDePortaFicaAbertaNaNovaEAGrava)
{
    // COM3 still exists and can be opened, but no data comes from it. Opening the configured port
    // is therefore not enough; detection has to notice the silence and search on.
    ligarBalanca("COM3", true);
    TPortaSerial outroPrograma;
    ligarBalanca("COM5");
    outroPrograma.setPorta("COM5");
    // COM5 has a talking scale but is held open by another port object, so detection must pass
    // over it and go on to COM7.
    ASSERT_TRUE(outroPrograma.open(QIODevice::ReadWrite));
    ligarBalanca("COM7");
    QSignalSpy pacotes(&separador, &TSeparadorPacotes::pacote);

    const TParametrizacaoPeriferico p = abrirEDetectar();

    // The parameters in memory keep the old port. The new one is found in the port object and in
    // the database, and shows up in parameters only when they are loaded again.
    EXPECT_EQ(p.PortaComunicacao, "COM3");
    EXPECT_TRUE(porta.isOpen());
    EXPECT_EQ(porta.porta(), "COM7");
    EXPECT_EQ(enviadosCom(chamadaGravacao), 1);
    EXPECT_EQ(portaGravada(), "COM7");
    EXPECT_EQ(CarregarParametrizacaoPeriferico(1, "ESTACAO01", 10).PortaComunicacao, "COM7");
    // The packet comes through the separator attached in SetUp, which shows that the attachment
    // survived the move from COM3 to COM7.
    ASSERT_TRUE(pacotes.wait(5000));
    EXPECT_EQ(pacotes[0][0].toString(), "  S 007500");
    EXPECT_TRUE(advertencias.textos().isEmpty());
}

TEST_F(DetectarPorta, nenhumaBalancaRespondeAvisaUmaVezENaoGrava)
{
    ligarBalanca("COM3", true);

    abrirEDetectar();

    // Comparing the whole list also proves that the warning is given once and that opening the
    // silent COM3 gave none of its own.
    EXPECT_EQ(advertencias.textos(), QStringList{balancaNaoLocalizada});
    EXPECT_EQ(enviadosCom(chamadaGravacao), 0);
    EXPECT_EQ(portaGravada(), "COM3");
}

TEST_F(DetectarPorta, deteccaoDesligadaNaoProcura)
{
    executar("UPDATE ORBIS_PCP.PARAMETRO_BALANCA_ITEM SET DETECTAR_PORTA_SERIAL = 0");
    // A talking scale that a search would find, so a port left closed shows that no search was
    // made. The one warning expected comes from failing to open COM3, which is not mapped here.
    ligarBalanca("COM7");

    abrirEDetectar();

    EXPECT_FALSE(porta.isOpen());
    EXPECT_EQ(advertencias.textos(), QStringList{QStringLiteral(
                                         "Porta de Comunicação parametrizada \"COM3\" não existe ou está indisponível.")});
    EXPECT_EQ(enviadosCom(chamadaGravacao), 0);
}

TEST_F(DetectarPorta, gravarPortaGravaNoItemENomeEmBrancoNada)
{
    TParametrizacaoPeriferico p;
    // The item id is the only field filled in; it decides which row gets the port.
    p.id_parametro_balanca_item = 10;
    limparLog();

    // A name made only of spaces counts as blank just like an empty one, and nothing is sent for
    // either.
    GravarPortaSerialDetectada(p, "  ");
    GravarPortaSerialDetectada(p, "");
    EXPECT_TRUE(enviados().empty());

    GravarPortaSerialDetectada(p, "COM12");
    EXPECT_EQ(portaGravada(), "COM12");
    ASSERT_EQ(enviados().size(), 2u);
    // The id is bound as a double and the port as text, in this order.
    EXPECT_EQ(enviados()[0].params, (TBoundParams{{"p_id_parametro_balanca_item", TVariant(10.0)},
                                                  {"p_porta", TVariant(QStringLiteral("COM12"))}}));
}

} // namespace
