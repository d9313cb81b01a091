// ResolverPortaSerial: the environment mapping, the settings file, which of them wins, the COMn
// default and names that pass through unchanged.
#include "AmbientePortas.h"
#include "ResolvedorPortaSerial.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <ostream>
#include <vector>

namespace {

// One name to resolve, with the contents of the two places a mapping can come from.
struct Caso {
    const char* nome;
    const char* porta;
    // nullptr: variable not set.
    const char* ambiente;
    // nullptr: no file named; "-": a file named that does not exist.
    const char* arquivo;
    const char* esperado;
};

void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.nome;
}

class ResolvedorPortaSerial : public testing::TestWithParam<Caso> {};

TEST_P(ResolvedorPortaSerial, mapeiaNomeParaDispositivo)
{
    const Caso& c = GetParam();
    QTemporaryDir pasta;
    const QString caminhoArquivo = pasta.filePath("portas.ini");
    // For "-" the file is not created, but the variable below still names its path, which gives a
    // setting that points to nothing.
    if (c.arquivo && QByteArray(c.arquivo) != "-") {
        QFile f(caminhoArquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The QFile closes at the end of this block, so the text is on disk before the resolver
        // reads it.
        f.write(c.arquivo);
    }
    // Both variables are handled in every case, even when absent, so a mapping set on the machine
    // that runs the tests cannot change a result.
    VariavelAmbiente ambiente("PA_SERIAL_PORTS", c.ambiente ? std::optional<QByteArray>(c.ambiente) : std::nullopt);
    VariavelAmbiente arquivo("PA_SERIAL_PORTS_FILE",
                             c.arquivo ? std::optional(caminhoArquivo.toLocal8Bit()) : std::nullopt);

    EXPECT_EQ(ResolverPortaSerial(QString::fromUtf8(c.porta)), QString::fromUtf8(c.esperado));
}

// The lower-case name and the spaces around "=" in the second entry are deliberate: COM8 must
// still find it.
const char* const arquivoCom6 = "[PortasSeriais]\nCOM6=/dev/pts/6\ncom8 = /dev/pts/8\n";

// The environment wins name by name, not as a whole: COM6 resolves to /dev/pts/60 when the
// variable lists it, and to the file's /dev/pts/6 when the variable lists only COM3. With no
// mapping, COMn becomes /dev/ttyS(n-1), so COM1 gives ttyS0 and COM12 gives ttyS11. COM0 has no
// such device and comes back unchanged, as do COMX, paths and the empty name.
INSTANTIATE_TEST_SUITE_P(
    Casos, ResolvedorPortaSerial,
    testing::ValuesIn(std::vector<Caso>{
        {"ambiente", "COM3", "COM3=/dev/pts/7;COM4=/dev/pts/9", nullptr, "/dev/pts/7"},
        {"ambienteSemDistinguirCaixaNemEspacos", "com4 ", " COM3=/dev/pts/7 ;\n Com4 = /dev/pts/9 ", nullptr,
         "/dev/pts/9"},
        // Entries without a name or a device are skipped, not taken as a mapping to nothing.
        {"ambienteComEntradasMalFormadas", "COM5", "lixo;COM5=;=/dev/pts/1;COM5=/dev/pts/5", nullptr, "/dev/pts/5"},
        {"arquivo", "COM6", nullptr, arquivoCom6, "/dev/pts/6"},
        {"arquivoSemDistinguirCaixa", "COM8", nullptr, arquivoCom6, "/dev/pts/8"},
        {"ambienteAntesDoArquivo", "COM6", "COM6=/dev/pts/60", arquivoCom6, "/dev/pts/60"},
        {"arquivoQuandoAmbienteNaoTemONome", "COM6", "COM3=/dev/pts/7", arquivoCom6, "/dev/pts/6"},
        {"arquivoInexistenteCaiNoPadrao", "COM6", nullptr, "-", "/dev/ttyS5"},
        {"padraoCom1", "COM1", nullptr, nullptr, "/dev/ttyS0"},
        {"padraoCom12", "COM12", nullptr, nullptr, "/dev/ttyS11"},
        {"padraoNaoMapeadoNoAmbiente", "COM2", "COM3=/dev/pts/7", nullptr, "/dev/ttyS1"},
        {"com0NaoEPortaCom", "COM0", nullptr, nullptr, "COM0"},
        {"comSemNumero", "COMX", nullptr, nullptr, "COMX"},
        {"caminhoPassaDireto", "/dev/ttyUSB0", "COM3=/dev/pts/7", nullptr, "/dev/ttyUSB0"},
        {"outroNomePassaDireto", "ttyACM0", nullptr, nullptr, "ttyACM0"},
        {"vazio", "", "COM3=/dev/pts/7", nullptr, ""},
    }),
    [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

} // namespace
