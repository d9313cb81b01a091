// Serial settings from the peripheral parameters (baud rates each device accepts, data bits,
// stop bits, parity, flow control) and the port's own settings file (save, load, bad values).
#include "ConfiguracaoPortaSerial.h"
#include "TPortaSerial.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <ostream>
#include <vector>

namespace {

// Selects which function a rate case goes through, AplicarConfiguracaoBalanca or
// AplicarConfiguracaoLeitor. The same rate can be accepted for one and refused for the other, as
// 115200 and 110 are below.
enum class Dispositivo { Balanca, Leitor };

struct CasoTaxa {
    const char* nome;
    Dispositivo dispositivo;
    std::int32_t taxa;
    // 4800 here means the rate was refused, because the test puts the port there first. A case
    // that asked for 4800 itself could not tell accepted from refused.
    qint32 esperada;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// CasoTaxa. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const CasoTaxa& c, std::ostream* os)
{
    *os << c.nome;
}

class TaxaPorDispositivo : public testing::TestWithParam<CasoTaxa> {};

// The port starts at 4800 so that a refused rate shows as "left as it was".
TEST_P(TaxaPorDispositivo, aceitaSoAsTaxasDoDispositivo)
{
    const CasoTaxa& c = GetParam();
    TPortaSerial porta;
    porta.setBaudRate(4800);
    TParametrizacaoPeriferico p;
    // Both rate fields get the same value, so the function chosen below is all that differs
    // between a scale case and a reader case. That each function reads its own field is checked by
    // cadaDispositivoUsaOsSeusCampos.
    p.BitsSegundos = p.BitsSegundosLeitor = c.taxa;

    if (c.dispositivo == Dispositivo::Balanca)
        AplicarConfiguracaoBalanca(porta, p);
    else
        AplicarConfiguracaoLeitor(porta, p);

    EXPECT_EQ(porta.baudRate(), c.esperada);
}

// The reader takes 2400, 14400 and 38400 but leaves 4800 in place for 110, 57600 and 115200, while
// the scale takes 110, 14400, 115200 and 256000. A rate outside the scale's list (9601) or left at
// zero is ignored, not rounded to a neighbour. The nome of each case becomes part of the test
// name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, TaxaPorDispositivo,
    testing::ValuesIn(std::vector<CasoTaxa>{
        {"balanca115200", Dispositivo::Balanca, 115200, 115200},
        {"leitor115200Mantem", Dispositivo::Leitor, 115200, 4800},
        {"balanca110", Dispositivo::Balanca, 110, 110},
        {"leitor110Mantem", Dispositivo::Leitor, 110, 4800},
        {"balanca256000", Dispositivo::Balanca, 256000, 256000},
        {"balanca14400", Dispositivo::Balanca, 14400, 14400},
        {"leitor14400", Dispositivo::Leitor, 14400, 14400},
        {"leitor2400", Dispositivo::Leitor, 2400, 2400},
        {"leitor38400", Dispositivo::Leitor, 38400, 38400},
        {"leitor57600Mantem", Dispositivo::Leitor, 57600, 4800},
        {"balancaTaxaForaDaListaMantem", Dispositivo::Balanca, 9601, 4800},
        {"balancaVaziaMantem", Dispositivo::Balanca, 0, 4800},
    }),
    [](const testing::TestParamInfo<CasoTaxa>& i) { return std::string(i.param.nome); });

// The four fields after nome are what goes into the parameters; the last four are what the port
// must hold afterwards.
struct CasoBits {
    const char* nome;
    std::int32_t bitsDados;
    // A double because one and a half stop bits is a valid setting. The values used in the cases
    // (1, 1.5, 1.25, 2) are exact in binary, so comparing them for equality is reliable.
    double bitsParada;
    TParidadePeriferico paridade;
    TControleFluxo controleFluxo;
    QSerialPort::DataBits dados;
    QSerialPort::StopBits parada;
    QSerialPort::Parity paridadeEsperada;
    QSerialPort::FlowControl fluxo;
};

void PrintTo(const CasoBits& c, std::ostream* os)
{
    *os << c.nome;
}

class BitsParidadeFluxo : public testing::TestWithParam<CasoBits> {};

// The port starts at 7 data bits so that refused data bits show as "left as they were".
TEST_P(BitsParidadeFluxo, mapeiaOsCamposDaBalanca)
{
    const CasoBits& c = GetParam();
    TPortaSerial porta;
    // A fresh TPortaSerial has 8 data bits, so starting at 7 separates a refused 9 or 0 from a
    // port that was simply never touched.
    porta.setDataBits(QSerialPort::Data7);
    TParametrizacaoPeriferico p;
    p.BitsDados = c.bitsDados;
    p.BitsParada = c.bitsParada;
    p.Paridade = c.paridade;
    p.ControleFluxo = c.controleFluxo;

    AplicarConfiguracaoBalanca(porta, p);

    EXPECT_EQ(porta.dataBits(), c.dados);
    EXPECT_EQ(porta.stopBits(), c.parada);
    EXPECT_EQ(porta.parity(), c.paridadeEsperada);
    EXPECT_EQ(porta.flowControl(), c.fluxo);
}

using SP = QSerialPort;

// Stop bits and data bits treat odd values differently. Stop bits of 1 and 1.5 map to their own
// settings and the other values tried, 0 and 1.25 included, become TwoStop; data bits of 9 or 0
// change nothing, so the port stays at Data7.
INSTANTIATE_TEST_SUITE_P(
    Casos, BitsParidadeFluxo,
    testing::ValuesIn(std::vector<CasoBits>{
        {"umBitDeParada", 8, 1, ppNenhum, cfNenhum, SP::Data8, SP::OneStop, SP::NoParity, SP::NoFlowControl},
        {"umEMeioBitDeParada", 5, 1.5, ppPar, cfHardware, SP::Data5, SP::OneAndHalfStop, SP::EvenParity,
         SP::HardwareControl},
        {"paradaVaziaSaoDois", 6, 0, ppImpar, cfSoftware, SP::Data6, SP::TwoStop, SP::OddParity, SP::SoftwareControl},
        {"paradaDois", 7, 2, ppMarca, cfNenhum, SP::Data7, SP::TwoStop, SP::MarkParity, SP::NoFlowControl},
        {"paradaForaDoPadraoSaoDois", 8, 1.25, ppEspaco, cfNenhum, SP::Data8, SP::TwoStop, SP::SpaceParity,
         SP::NoFlowControl},
        {"dadosNoveMantem", 9, 1, ppNenhum, cfNenhum, SP::Data7, SP::OneStop, SP::NoParity, SP::NoFlowControl},
        {"dadosVazioMantem", 0, 1, ppNenhum, cfNenhum, SP::Data7, SP::OneStop, SP::NoParity, SP::NoFlowControl},
    }),
    [](const testing::TestParamInfo<CasoBits>& i) { return std::string(i.param.nome); });

TEST(ConfiguracaoPortaSerial, cadaDispositivoUsaOsSeusCampos)
{
    // Each setting differs between the scale and the reader (COM3 and COM4, 19200 and 2400, 7 and
    // 8 data bits, and so on), so a function that read a field of the other device would fail at
    // least one check.
    TParametrizacaoPeriferico p;
    p.PortaComunicacao = "COM3";
    p.BitsSegundos = 19200;
    p.BitsDados = 7;
    p.BitsParada = 2;
    p.Paridade = ppPar;
    p.ControleFluxo = cfHardware;
    p.PortaComunicacaoLeitor = "COM4";
    p.BitsSegundosLeitor = 2400;
    p.BitsDadosLeitor = 8;
    p.BitsParadaLeitor = 1;
    p.ParidadeLeitor = ppNenhum;
    p.ControleFluxoLeitor = cfSoftware;
    TPortaSerial balanca;
    TPortaSerial leitor;

    AplicarConfiguracaoBalanca(balanca, p);
    AplicarConfiguracaoLeitor(leitor, p);

    EXPECT_EQ(balanca.porta(), "COM3");
    EXPECT_EQ(balanca.baudRate(), 19200);
    EXPECT_EQ(balanca.dataBits(), SP::Data7);
    EXPECT_EQ(balanca.stopBits(), SP::TwoStop);
    EXPECT_EQ(balanca.parity(), SP::EvenParity);
    EXPECT_EQ(balanca.flowControl(), SP::HardwareControl);
    EXPECT_EQ(leitor.porta(), "COM4");
    EXPECT_EQ(leitor.baudRate(), 2400);
    EXPECT_EQ(leitor.dataBits(), SP::Data8);
    EXPECT_EQ(leitor.stopBits(), SP::OneStop);
    EXPECT_EQ(leitor.parity(), SP::NoParity);
    EXPECT_EQ(leitor.flowControl(), SP::SoftwareControl);
}

TEST(ArquivoConfiguracaoPorta, gravadoELidoDevolveAsMesmasConfiguracoes)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("PORT.INI");
    // The rate, data bits, stop bits and flow control differ from those of a fresh port (9600, 8,
    // one, none). A key that was not written, or not read back, would therefore show in destino.
    TPortaSerial origem;
    origem.setPorta("COM12");
    origem.setBaudRate(57600);
    origem.setDataBits(SP::Data7);
    origem.setStopBits(SP::OneAndHalfStop);
    origem.setParity(SP::MarkParity);
    origem.setFlowControl(SP::HardwareControl);

    ASSERT_TRUE(origem.gravarConfiguracao(arquivo));
    TPortaSerial destino;
    destino.carregarConfiguracao(arquivo);

    EXPECT_EQ(destino.porta(), "COM12");
    EXPECT_EQ(destino.baudRate(), 57600);
    EXPECT_EQ(destino.dataBits(), SP::Data7);
    EXPECT_EQ(destino.stopBits(), SP::OneAndHalfStop);
    EXPECT_EQ(destino.parity(), SP::MarkParity);
    EXPECT_EQ(destino.flowControl(), SP::HardwareControl);
    // Reads the file with plain QSettings to pin the group and key names, which the round trip
    // alone would not notice if saving and loading changed together. The comparison depends on
    // order, and the expected keys are listed alphabetically.
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup("PortaSerial");
    EXPECT_EQ(ini.childKeys(),
              QStringList({"BaudRate", "DataBits", "FlowControl", "Parity", "Port", "StopBits"}));
}

// A damaged or hand-edited file must not put the port in a state nobody chose.
TEST(ArquivoConfiguracaoPorta, valoresInvalidosOuAusentesMantemAConfiguracao)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("PORT.INI");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Port and Parity are valid, three values are not, and FlowControl is absent. StopBits=3 is
    // refused although 3 is the numeric value of QSerialPort::OneAndHalfStop, so the file's stop
    // bits are not taken as that enum's number.
    f.write("[PortaSerial]\nPort=COM5\nBaudRate=rapido\nStopBits=3\nDataBits=9\nParity=Odd\n");
    // QFile buffers what it writes, so the file must be closed before the port reads it by name.
    f.close();
    TPortaSerial porta;

    porta.carregarConfiguracao(arquivo);
    // Loading a file that does not exist must keep what the first load set: COM5 and odd parity
    // are still expected below.
    porta.carregarConfiguracao(pasta.filePath("NAO-EXISTE.INI"));

    EXPECT_EQ(porta.porta(), "COM5");
    // 9600, one stop bit, 8 data bits and no flow control are the values of a fresh port, which
    // the bad or absent entries leave in place.
    EXPECT_EQ(porta.baudRate(), 9600);
    EXPECT_EQ(porta.stopBits(), SP::OneStop);
    EXPECT_EQ(porta.dataBits(), SP::Data8);
    EXPECT_EQ(porta.parity(), SP::OddParity);
    EXPECT_EQ(porta.flowControl(), SP::NoFlowControl);
}

} // namespace
