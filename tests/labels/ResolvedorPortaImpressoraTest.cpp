// ResolverPortaImpressora: the printer mapping from the environment and from its INI file, which
// wins, the LPTn default, COMn following the serial mapping, and values that pass unchanged.
#include "AmbientePortas.h"
#include "ResolvedorPortaImpressora.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <ostream>
#include <vector>

namespace {

// One row of the table: the port asked for, the three sources of mappings and the destination
// expected. nome becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct Caso {
    const char* nome;
    const char* porta;
    // nullptr: variable not set.
    const char* ambiente;
    // nullptr: no file named.
    const char* arquivo;
    const char* portasSeriais;
    const char* esperado;
};

void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.nome;
}

// Keeps a variable that is not set (nullptr) apart from one set to some text.
std::optional<QByteArray> valor(const char* v)
{
    return v ? std::optional<QByteArray>(v) : std::nullopt;
}

class ResolvedorPortaImpressora : public testing::TestWithParam<Caso> {};

// Sets up the environment and, where the case has one, the INI file before a single call to the
// resolver.
TEST_P(ResolvedorPortaImpressora, mapeiaPortaParaDestino)
{
    const Caso& c = GetParam();
    // Declared before the file, so the folder outlives it and is removed when the test ends.
    QTemporaryDir pasta;
    const QString caminhoArquivo = pasta.filePath("impressoras.ini");
    if (c.arquivo) {
        // The inner scope matters: the file is closed, and its contents flushed to disk, before
        // the resolver reads it.
        QFile f(caminhoArquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.arquivo);
    }
    // All four variables are given a state in every case, set or unset, so that a mapping present
    // on the machine running the tests cannot decide the result.
    VariavelAmbiente ambiente("PA_PRINTER_PORTS", valor(c.ambiente));
    VariavelAmbiente arquivo("PA_PRINTER_PORTS_FILE",
                             c.arquivo ? std::optional(caminhoArquivo.toLocal8Bit()) : std::nullopt);
    VariavelAmbiente seriais("PA_SERIAL_PORTS", valor(c.portasSeriais));
    // No case maps serial ports through a file, so this one is kept unset.
    VariavelAmbiente arquivoSeriais("PA_SERIAL_PORTS_FILE", std::nullopt);

    EXPECT_EQ(ResolverPortaImpressora(QString::fromUtf8(c.porta)), QString::fromUtf8(c.esperado));
}

// LPT1 and LPT2 are mapped here and LPT3 and LPT4 in the file below, so the destination shows
// which source answered.
const char* const listaLpt = "LPT1=/dev/usb/lp5;LPT2=tcp://10.0.0.5:9100";
// The lower-case name and the spaces around the equals sign are deliberate: "Lpt4" must still find
// this entry.
const char* const arquivoLpt = "[PortasImpressora]\nLPT3=/dev/usb/lp7\nlpt4 = tcp://10.0.0.6:9100\n";

// A mapping in the environment wins over the file, and the file over the default. By default the
// device number is one less than the port number: LPT1 gives lp0, LPT10 gives lp9 and COM3 gives
// ttyS2. LPT0 would fall below zero and passes unchanged. A COM port mapped as a printer uses that
// mapping before the serial one, while serial mappings do not apply to LPT names.
INSTANTIATE_TEST_SUITE_P(
    Casos, ResolvedorPortaImpressora,
    testing::ValuesIn(std::vector<Caso>{
        {"ambiente", "LPT1", listaLpt, nullptr, nullptr, "/dev/usb/lp5"},
        {"ambienteEnderecoRede", "LPT2", listaLpt, nullptr, nullptr, "tcp://10.0.0.5:9100"},
        {"ambienteSemDistinguirCaixaNemEspacos", " lpt2 ", " Lpt1 = /tmp/a ;\n lPt2 = /tmp/b \n", nullptr, nullptr,
         "/tmp/b"},
        {"arquivo", "LPT3", nullptr, arquivoLpt, nullptr, "/dev/usb/lp7"},
        {"arquivoSemDistinguirCaixa", "Lpt4", nullptr, arquivoLpt, nullptr, "tcp://10.0.0.6:9100"},
        {"ambienteAntesDoArquivo", "LPT3", "LPT3=/tmp/lpt3", arquivoLpt, nullptr, "/tmp/lpt3"},
        {"arquivoQuandoAmbienteNaoTemONome", "LPT3", listaLpt, arquivoLpt, nullptr, "/dev/usb/lp7"},
        {"secaoDasSeriaisNaoValeParaImpressora", "LPT1", nullptr, "[PortasSeriais]\nLPT1=/dev/pts/1\n", nullptr,
         "/dev/usb/lp0"},
        {"padraoLpt1", "LPT1", nullptr, nullptr, nullptr, "/dev/usb/lp0"},
        {"padraoLpt10", "lpt10", nullptr, nullptr, nullptr, "/dev/usb/lp9"},
        {"padraoNaoMapeadoNoAmbiente", "LPT2", "LPT1=/tmp/a", nullptr, nullptr, "/dev/usb/lp1"},
        {"lpt0NaoEPortaLpt", "LPT0", nullptr, nullptr, nullptr, "LPT0"},
        {"comSegueMapeamentoSerial", "COM2", nullptr, nullptr, "COM2=/dev/pts/4", "/dev/pts/4"},
        {"comPadraoSerial", "com3", nullptr, nullptr, nullptr, "/dev/ttyS2"},
        {"comMapeadoComoImpressoraAntesDaSerial", "COM2", "COM2=tcp://10.0.0.7:9100", nullptr, "COM2=/dev/pts/4",
         "tcp://10.0.0.7:9100"},
        {"mapeamentoSerialNaoValeParaLpt", "LPT1", nullptr, nullptr, "LPT1=/dev/pts/1", "/dev/usb/lp0"},
        {"caminhoPassaDireto", "/tmp/etiqueta.txt", listaLpt, nullptr, nullptr, "/tmp/etiqueta.txt"},
        {"enderecoRedePassaDireto", "tcp://10.0.0.5:9100", listaLpt, nullptr, nullptr, "tcp://10.0.0.5:9100"},
        {"impressoraCompartilhadaPassaDireta", "\\\\servidor\\zebra", nullptr, nullptr, nullptr,
         "\\\\servidor\\zebra"},
    }),
    [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

} // namespace
