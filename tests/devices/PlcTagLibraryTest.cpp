// The PLC tag library as the station uses it: loaded with dlopen from the host's folder, its
// eleven operations looked up by name, talking Modbus TCP over loopback to the PLC simulator.
// Covers the ready/data-ready handshake of one reading, browsing and adding the demo plant's
// tags, values that are refused, a PLC that drops, goes silent or answers garbage, map files
// that are missing or wrong, and the day counts of read timestamps.
#include "BibliotecaTagsPlc.h"
#include "PlcSimulator.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Runs the library against a simulated PLC inside the test process and checks both ends: what a
// call returns and what the simulator's registers then hold. One library object, loaded on first
// use, serves the whole process, while the fixture keeps one connection and one group per test and
// closes what is still open in TearDown. A typical test starts a simulator, calls conectar, gets
// item handles by tag name, then reads and writes through them. A test that needs its own tags
// must call mapa before conectar, because the map is taken in when ConnectOPC runs.
constexpr auto limite = 5000ms;

// The library loaded as the station loads it, with the reason when it did not load.
struct Carga {
    TBibliotecaTagsPlc biblioteca;
    // Empty when the load worked; SetUp prints it when Carregada says no.
    std::string erro;
};

// The static is initialised once, at the first call from any test. A failed load is kept as text
// instead of leaving the initialiser as an exception, so each test of the fixture fails in SetUp
// with the reason and the load is not tried again.
const Carga& carga()
{
    // Kept to the end of the process: the library stays loaded while any test may still call it.
    static const Carga* c = [] {
        auto* nova = new Carga;
        try {
            // QStringLiteral needs a literal, so the build must define PA_HOST_FOLDER as a quoted
            // string.
            nova->biblioteca.Carregar(QStringLiteral(PA_HOST_FOLDER));
        } catch (const EBibliotecaTagsPlc& e) {
            nova->erro = e.what();
        }
        return nova;
    }();
    return *c;
}

const TBibliotecaTagsPlc& biblioteca()
{
    return carga().biblioteca;
}

// The result is a temporary: its c_str() lasts until the end of the call it is passed to, which is
// enough for ConnectOPC in conectar.
std::string servidor(const devices::PlcSimulator& plc)
{
    return "127.0.0.1:" + std::to_string(plc.port());
}

// What one ReadOPCItem call gave back, gathered so that a test can check status, text, quality and
// time of the same read.
struct Leitura {
    int32_t status;
    std::string valor;
    int32_t qualidade;
    // Milliseconds since the Unix epoch, the form ConvertFileTimeToVBDate takes.
    int64_t momento;
};

class BibliotecaPlc : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test calls into a
        // library that did not load.
        ASSERT_TRUE(biblioteca().Carregada()) << carga().erro;
        // A map file named in the caller's environment would replace the demo plant's tags that
        // most tests look up.
        unsetenv("PA_PLC_TAGS_FILE");
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp or the body failed. The -1 check keeps it from
        // disconnecting when nothing was connected, or when the test has already closed the
        // connection itself.
        if (conexao_ != -1)
            b.DisconnectOPC(conexao_);
        unsetenv("PA_PLC_TAGS_FILE");
    }

    // Connects and adds one group; false when either failed.
    bool conectar(const devices::PlcSimulator& plc)
    {
        conexao_ = b.ConnectOPC("", servidor(plc).c_str(), 1);
        int32_t taxa = 0;
        float banda = 0.0f;
        // No group is asked for on a failed connection. When only the group fails, conexao_ stays
        // set and TearDown still closes it.
        grupo_ = conexao_ == -1 ? -1 : b.AddOPCGroup(conexao_, "", &taxa, &banda);
        return grupo_ != -1;
    }

    // Gives the item's handle, or -1 when the library refuses the tag; callers check it before
    // use.
    int32_t item(const std::string& tag) { return b.AddOPCItem(conexao_, grupo_, tag.c_str()); }

    Leitura ler(int32_t i)
    {
        Leitura l{};
        // Deliberately dirty, as is the quality of -1: tests that expect an empty value and
        // quality 0 after a failed read would not pass if the library left its outputs untouched.
        char valor[100] = "sujo";
        l.qualidade = -1;
        l.status = b.ReadOPCItem(conexao_, grupo_, i, valor, sizeof valor, &l.momento, &l.qualidade);
        l.valor = valor;
        return l;
    }

    // Takes a plain pointer so that a test can hand the library a null value. It changes no
    // fixture member, which lets a second thread call it while the first one reads.
    int32_t escrever(int32_t i, const char* valor) { return b.WriteOPCItem(conexao_, grupo_, i, valor, 0); }

    // The map file for this test alone, written into the build's scratch folder.
    void mapa(const std::string& texto)
    {
        // Process id and test name together keep test processes running side by side from
        // overwriting each other's map.
        const auto arquivo = std::filesystem::temp_directory_path()
            / ("plc_tags_" + std::to_string(::getpid()) + "_"
               + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".tags");
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before any ConnectOPC looks for it.
        std::ofstream(arquivo) << texto;
        arquivos_.push_back(arquivo);
        setenv("PA_PLC_TAGS_FILE", arquivo.c_str(), 1);
    }
    ~BibliotecaPlc() override
    {
        // Runs after TearDown, so the connection is closed before its map goes. A test that called
        // mapa several times lists the same path again; removing a file that is already gone just
        // returns false.
        for (const auto& a : arquivos_)
            std::filesystem::remove(a);
    }

    // Bound while the fixture is being built, so the first test's constructor triggers the load,
    // before SetUp checks it.
    const TBibliotecaTagsPlc& b = biblioteca();
    // -1 means none, the same value the library returns for a failed connection or group.
    int32_t conexao_ = -1;
    int32_t grupo_ = -1;
    std::vector<std::filesystem::path> arquivos_;
};

TEST_F(BibliotecaPlc, umaLeituraPeloAcordoDeProntoEDadosProntos)
{
    // 31 characters for 32 data registers, so Leitura[31] stays 0 and the end of a short reading
    // is covered too.
    const std::string enviada = "0000123450000000987R1007%12340g";
    devices::PlcSimulator plc({enviada});
    plc.start();
    ASSERT_TRUE(conectar(plc));

    // The station browses at most 100 names; the demo map has the two flags and 32 data tags.
    ASSERT_EQ(b.NumberOfOPCItems(conexao_), 34);
    std::vector<std::string> nomes;
    for (int32_t i = 0; i < 34; ++i) {
        char nome[100];
        ASSERT_EQ(b.GetOPCItemName(conexao_, i, nome, sizeof nome), 0) << i;
        nomes.emplace_back(nome);
    }
    // Names come in the order of the map: the two flags at 0 and 1, then the data tags, so
    // Leitura[31] sits at 2 + 31 = 33.
    EXPECT_EQ(nomes[0], "Esteira1.DTR");
    EXPECT_EQ(nomes[1], "Esteira1.DSR");
    EXPECT_EQ(nomes[33], "Esteira1.Leitura[31]");

    const int32_t dtr = item("Esteira1.DTR");
    const int32_t dsr = item("Esteira1.DSR");
    std::array<int32_t, 32> dados{};
    for (int i = 0; i < 32; ++i)
        dados[i] = item("Esteira1.Leitura[" + std::to_string(i) + "]");
    ASSERT_NE(dtr, -1);
    ASSERT_NE(dsr, -1);
    for (int32_t d : dados)
        ASSERT_NE(d, -1);

    EXPECT_EQ(ler(dsr).valor, "0");
    ASSERT_EQ(escrever(dtr, "1"), 0);
    // Waits on the simulator's own register rather than polling the tag, so the single read of DSR
    // that follows must already see 1.
    ASSERT_TRUE(plc.waitForRegister(plc.registers().dataReady, 1, limite));
    const Leitura pronto = ler(dsr);
    EXPECT_EQ(pronto.status, 0);
    EXPECT_EQ(pronto.valor, "1");
    EXPECT_EQ(pronto.qualidade, WTCLIENT_QUALITY_GOOD);

    std::string recebida;
    for (int32_t d : dados) {
        const Leitura l = ler(d);
        ASSERT_EQ(l.status, 0);
        double data = 0;
        EXPECT_EQ(b.ConvertFileTimeToVBDate(l.momento, &data), 0);
        // A register is read as its decimal number: the character '0' arrives as "48", while "0"
        // is an unused register. The first character sent, '0', is therefore kept, and the empty
        // 32nd register adds nothing.
        if (l.valor != "0")
            recebida += static_cast<char>(std::stoi(l.valor));
    }
    EXPECT_EQ(recebida, enviada);

    // Lowering the flag closes the handshake: the simulator drops data-ready and counts the
    // reading as taken.
    ASSERT_EQ(escrever(dtr, "0"), 0);
    ASSERT_TRUE(plc.waitForRegister(plc.registers().dataReady, 0, limite));
    EXPECT_EQ(ler(dsr).valor, "0");
    EXPECT_EQ(plc.readingsTaken(), 1u);

    // The station's stop: every item, then the group, then the connection; handles die with it.
    EXPECT_EQ(b.RemoveOPCItem(conexao_, grupo_, dtr), 0);
    // Removing the same item twice is reported as an error, not ignored.
    EXPECT_EQ(b.RemoveOPCItem(conexao_, grupo_, dtr), 1);
    EXPECT_EQ(b.RemoveOPCItem(conexao_, grupo_, dsr), 0);
    EXPECT_EQ(b.RemoveOPCGroup(conexao_, grupo_), 0);
    // The data items were not removed one by one; removing their group is what makes their handles
    // invalid.
    EXPECT_NE(ler(dados[0]).status, 0);
    EXPECT_EQ(b.DisconnectOPC(conexao_), 0);
    EXPECT_NE(b.DisconnectOPC(conexao_), 0);
    EXPECT_EQ(b.NumberOfOPCItems(conexao_), -1);
    // The connection is closed already, so TearDown must not disconnect it again.
    conexao_ = -1;
}

TEST_F(BibliotecaPlc, pedidosInvalidosFalhamSemTocarNoPlc)
{
    devices::PlcSimulator plc;
    plc.start();
    ASSERT_TRUE(conectar(plc));
    const int32_t dtr = item("Esteira1.DTR");
    ASSERT_NE(dtr, -1);

    EXPECT_EQ(item("Esteira1.Leitura[32]"), -1);
    EXPECT_EQ(item("Esteira2.DTR"), -1);
    EXPECT_EQ(item(""), -1);
    EXPECT_EQ(item(std::string(100, 'x')), -1);
    // Adding 1000 gives handles that were never issued, so each call has one wrong handle among
    // otherwise good arguments.
    EXPECT_EQ(b.AddOPCItem(conexao_, grupo_ + 1000, "Esteira1.DTR"), -1);
    EXPECT_EQ(b.AddOPCItem(conexao_ + 1000, grupo_, "Esteira1.DTR"), -1);
    EXPECT_EQ(b.AddOPCGroup(conexao_ + 1000, "", nullptr, nullptr), -1);
    EXPECT_EQ(b.NumberOfOPCItems(conexao_ + 1000), -1);
    // Null outputs come with the bad handle, so the refusal must not depend on having somewhere to
    // write.
    EXPECT_NE(b.ReadOPCItem(conexao_, grupo_, dtr + 1000, nullptr, 0, nullptr, nullptr), 0);
    EXPECT_NE(b.WriteOPCItem(conexao_ + 1000, grupo_, dtr, "1", 0), 0);
    EXPECT_NE(b.RemoveOPCGroup(conexao_, grupo_ + 1000), 0);

    char nome[100];
    // Valid indexes run from 0 to 33, so 34 is the first one past the end.
    EXPECT_NE(b.GetOPCItemName(conexao_, 34, nome, sizeof nome), 0);
    EXPECT_NE(b.GetOPCItemName(conexao_, -1, nome, sizeof nome), 0);
    // "Esteira1.DTR" needs 13 bytes with its terminator.
    EXPECT_NE(b.GetOPCItemName(conexao_, 0, nome, 12), 0);
    EXPECT_STREQ(nome, "");

    // "65535" does not fit in 5 bytes with its terminator.
    ASSERT_EQ(escrever(dtr, "65535"), 0);
    // Exactly five bytes, "sujo" and its terminator. The read must fail and empty the buffer
    // instead of leaving a cut "6553" that would pass for a value.
    char curto[5] = "sujo";
    int32_t qualidade = -1;
    EXPECT_NE(b.ReadOPCItem(conexao_, grupo_, dtr, curto, sizeof curto, nullptr, &qualidade), 0);
    EXPECT_STREQ(curto, "");
    EXPECT_EQ(qualidade, 0);
}

TEST_F(BibliotecaPlc, valoresEscritosSaoNumerosDe0a65535)
{
    devices::PlcSimulator plc;
    plc.start();
    ASSERT_TRUE(conectar(plc));
    const int32_t dado = item("Esteira1.Leitura[5]");
    ASSERT_NE(dado, -1);

    struct Caso {
        const char* valor;
        bool aceito;
    };
    // The limits are tried from both sides, 65535 and 65536. The twenty nines exceed even 64 bits,
    // so a parser that wraps around would show. Signs, blanks and trailing letters are refused,
    // not skipped.
    const Caso casos[] = {
        {"0", true},     {"49", true},     {"65535", true},  {"007", true},
        {"abc", false},  {"", false},      {"-1", false},    {"65536", false},
        {"1.5", false},  {" 1", false},    {"1 ", false},    {"12abc", false},
        {"+1", false},   {"99999999999999999999", false},
    };
    ASSERT_EQ(escrever(dado, "123"), 0);
    // What the register should hold now. It changes with accepted values alone, so after "007"
    // each refused case must still read 7.
    std::string atual = "123";
    for (const Caso& c : casos) {
        EXPECT_EQ(escrever(dado, c.valor) == 0, c.aceito) << '"' << c.valor << '"';
        // Converting drops leading zeros, as the register does: "007" reads back as "7". Refused
        // texts never get here, where std::stoi would throw on "abc" or "".
        if (c.aceito)
            atual = std::to_string(std::stoi(c.valor));
        // A refused value leaves the register as it was.
        EXPECT_EQ(ler(dado).valor, atual) << '"' << c.valor << '"';
        // Asks the simulator directly as well, so a value merely remembered by the library would
        // not be enough.
        EXPECT_EQ(plc.registerValue(plc.registers().data[5]), std::stoi(atual));
    }
    EXPECT_NE(escrever(dado, nullptr), 0);
}

TEST_F(BibliotecaPlc, nomesDeTagSemDiferencaDeMaiusculas)
{
    devices::PlcSimulator plc;
    plc.start();
    ASSERT_TRUE(conectar(plc));
    const int32_t dtr = item("ESTEIRA1.dtr");
    ASSERT_NE(dtr, -1);

    ASSERT_EQ(escrever(dtr, "1"), 0);
    // A handle alone would not prove the match; the write has to land in the register of
    // Esteira1.DTR.
    EXPECT_EQ(plc.registerValue(plc.registers().ready), 1);
}

TEST_F(BibliotecaPlc, duasThreadsEDuasConexoesAoMesmoTempo)
{
    devices::PlcSimulator plc;
    plc.start();
    ASSERT_TRUE(conectar(plc));
    const int32_t dtr = item("Esteira1.DTR");
    const int32_t dsr = item("Esteira1.DSR");
    // A second connection to the same simulator, with its own group and item handles beside the
    // fixture's.
    const int32_t outra = b.ConnectOPC("", servidor(plc).c_str(), 1);
    ASSERT_NE(outra, -1);
    ASSERT_NE(outra, conexao_);
    const int32_t outroGrupo = b.AddOPCGroup(outra, "", nullptr, nullptr);
    const int32_t outroDtr = b.AddOPCItem(outra, outroGrupo, "Esteira1.DTR");
    ASSERT_NE(outroDtr, -1);

    // The window thread writes the ready flag while the reading thread polls on the same
    // connection; a request interleaved with another's reply would fail one of them.
    constexpr int vezes = 200;
    // Both threads count into it, hence atomic; it is checked after the join.
    std::atomic<int> falhas{0};
    std::thread janela([&] {
        for (int i = 0; i < vezes; ++i)
            if (escrever(dtr, i % 2 ? "1" : "0") != 0)
                ++falhas;
    });
    for (int i = 0; i < vezes; ++i) {
        char valor[16];
        if (b.ReadOPCItem(conexao_, grupo_, dsr, valor, sizeof valor, nullptr, nullptr) != 0)
            ++falhas;
    }
    janela.join();
    EXPECT_EQ(falhas, 0);

    // Both connections reach the same register, so a 7 written through one is read through the
    // other. Closing the second must leave the first working.
    ASSERT_EQ(b.WriteOPCItem(outra, outroGrupo, outroDtr, "7", 0), 0);
    EXPECT_EQ(ler(dtr).valor, "7");
    EXPECT_EQ(b.DisconnectOPC(outra), 0);
    EXPECT_EQ(ler(dtr).valor, "7");
    // Two links for the two connections: had any of the 400 requests broken a link and forced a
    // new one, the count would be higher.
    EXPECT_EQ(plc.connectionsAccepted(), 2u);
}

struct Falha {
    const char* nome;
    devices::PlcFault falha;
};

// GoogleTest finds this by argument-dependent lookup and shows the fault's name instead of the
// bytes of the struct.
void PrintTo(const Falha& f, std::ostream* os)
{
    *os << f.nome;
}

class FalhasDoPlc : public BibliotecaPlc, public ::testing::WithParamInterface<Falha> {};

// Each fault fails the read that meets it within the library's time-outs, without a value;
// once the PLC behaves again the next read reaches it, on a fresh link when the old one broke.
TEST_P(FalhasDoPlc, aLeituraFalhaEAProximaVoltaAoPlc)
{
    // The second character, '1', lands in Leitura[1] as 49, the value the read must bring back
    // after the fault.
    devices::PlcSimulator plc({"01"});
    plc.start();
    ASSERT_TRUE(conectar(plc));
    const int32_t dtr = item("Esteira1.DTR");
    const int32_t dsr = item("Esteira1.DSR");
    const int32_t dado = item("Esteira1.Leitura[1]");
    ASSERT_EQ(escrever(dtr, "1"), 0);
    ASSERT_TRUE(plc.waitForRegister(plc.registers().dataReady, 1, limite));
    ASSERT_EQ(ler(dsr).valor, "1");

    // Set after the connection, the handles and the handshake, so that the fault meets a link
    // already in use.
    plc.setFault(GetParam().falha);
    const Leitura falhou = ler(dado);
    EXPECT_NE(falhou.status, 0);
    EXPECT_EQ(falhou.valor, "");
    EXPECT_EQ(falhou.qualidade, 0);
    // Writes must report the fault too, or the station would believe that the flag had changed.
    EXPECT_NE(escrever(dtr, "0"), 0);

    plc.setFault(devices::PlcFault::None);
    const Leitura voltou = ler(dado);
    EXPECT_EQ(voltou.status, 0);
    EXPECT_EQ(voltou.valor, "49");
    EXPECT_EQ(voltou.qualidade, WTCLIENT_QUALITY_GOOD);
}

// The name ends up in the test's own name, where GoogleTest accepts letters, digits and
// underscores, and must differ between cases.
INSTANTIATE_TEST_SUITE_P(Falhas, FalhasDoPlc,
                         ::testing::Values(Falha{"DerrubaAConexao", devices::PlcFault::Drop},
                                           Falha{"FicaCalado", devices::PlcFault::Silent},
                                           Falha{"RespondeLixo", devices::PlcFault::Garbage}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(BibliotecaPlc, codigoAcimaDe255ChegaComoONumeroQueOPlcGuarda)
{
    devices::PlcSimulator plc({"A"});
    // Chosen before start, so that the one reading already goes out with the bad code.
    plc.setFault(devices::PlcFault::BadCharacter);
    plc.start();
    ASSERT_TRUE(conectar(plc));
    ASSERT_EQ(escrever(item("Esteira1.DTR"), "1"), 0);
    ASSERT_TRUE(plc.waitForRegister(plc.registers().dataReady, 1, limite));

    // Telling a character from a bad code is the station's business; the tag carries the number.
    const Leitura l = ler(item("Esteira1.Leitura[0]"));
    EXPECT_EQ(l.status, 0);
    // 65 + 256 = 321, which does not fit in a byte; the tag must say "321", not the 65 left after
    // cutting.
    EXPECT_EQ(l.valor, std::to_string('A' + 256));
}

TEST_F(BibliotecaPlc, registradorQueOPlcNaoTemFalhaSemDerrubarALigacao)
{
    // Register 500 is valid in a map, so adding Alem succeeds and the problem appears when it is
    // read. Pronto is the ready register under another name.
    mapa("# a tag past the PLC's registers\nAlem=500\nPronto=98\n");
    devices::PlcSimulator plc;
    plc.start();
    ASSERT_TRUE(conectar(plc));
    const int32_t alem = item("Alem");
    const int32_t pronto = item("Pronto");
    ASSERT_NE(alem, -1);

    EXPECT_NE(ler(alem).status, 0);
    EXPECT_EQ(escrever(pronto, "1"), 0);
    // The PLC's refusal is a complete answer, so the library must keep the link: the write after
    // it goes out on the same one.
    EXPECT_EQ(plc.connectionsAccepted(), 1u);
}

TEST_F(BibliotecaPlc, arquivoDeMapaComComentariosEEspacos)
{
    // Comment and blank lines add no tag, blanks around name and number are dropped, and a line
    // may end in "\r\n".
    mapa("# comment\n\n  Linha.A = 3   # trailing comment\r\nLinha.B=4\n");
    devices::PlcSimulator plc;
    plc.start();
    ASSERT_TRUE(conectar(plc));

    ASSERT_EQ(b.NumberOfOPCItems(conexao_), 2);
    char nome[100];
    ASSERT_EQ(b.GetOPCItemName(conexao_, 0, nome, sizeof nome), 0);
    EXPECT_STREQ(nome, "Linha.A");
    ASSERT_EQ(escrever(item("Linha.A"), "33"), 0);
    EXPECT_EQ(plc.registerValue(3), 33);
}

TEST_F(BibliotecaPlc, mapaAusenteOuErradoNaoConecta)
{
    devices::PlcSimulator plc;
    plc.start();
    struct Caso {
        const char* nome;
        std::string texto;
    };
    // Each text has one error. 65536 is one past the last register, a name of 100 characters has
    // no room for its terminator in the station's 100-byte buffer, and "A" and "a" are the same
    // tag since case does not count.
    const Caso casos[] = {
        {"semIgual", "Esteira1.DTR 98\n"},
        {"registradorGrande", "Esteira1.DTR=65536\n"},
        {"registradorNaoNumero", "Esteira1.DTR=noventa\n"},
        {"registradorNegativo", "Esteira1.DTR=-1\n"},
        {"semNome", "=98\n"},
        {"nomeLongo", std::string(100, 'x') + "=1\n"},
        {"nomeRepetido", "A=1\na=2\n"},
    };
    for (const Caso& c : casos) {
        // Opening the stream truncates the file, so each case replaces the one before under the
        // same path.
        mapa(c.texto);
        EXPECT_EQ(b.ConnectOPC("", servidor(plc).c_str(), 1), -1) << c.nome;
    }
    setenv("PA_PLC_TAGS_FILE", "/nonexistent/WTClient.tags", 1);
    EXPECT_EQ(b.ConnectOPC("", servidor(plc).c_str(), 1), -1);
    // A bad map stops ConnectOPC before it opens a link, although the PLC was there to accept one.
    EXPECT_EQ(plc.connectionsAccepted(), 0u);
}

TEST_F(BibliotecaPlc, servidorInvalidoOuSemPlcNaoConecta)
{
    std::uint16_t semNinguem = 0;
    {
        // The simulator has its port before start; leaving the block destroys it, so the number
        // belongs to nobody.
        devices::PlcSimulator plc;
        semNinguem = plc.port();
    }
    const std::string casos[] = {
        "127.0.0.1:" + std::to_string(semNinguem),
        "127.0.0.1:",
        "127.0.0.1:abc",
        "127.0.0.1:0",
        "127.0.0.1:65536",
        ":1502",
        "",
        "127.0.0.1:" + std::string(100, '1'),
    };
    for (const std::string& s : casos)
        EXPECT_EQ(b.ConnectOPC("", s.c_str(), 1), -1) << s;
    EXPECT_EQ(b.ConnectOPC("", nullptr, 1), -1);
}

// Sets the process's time zone for one scope and puts the former one back. The environment is
// shared by the whole process, so no other thread should be using local time meanwhile.
class FusoHorario {
public:
    explicit FusoHorario(const char* tz)
    {
        // Copied at once, since the setenv below may invalidate the pointer getenv returned.
        if (const char* antes = std::getenv("TZ"))
            antes_ = antes;
        setenv("TZ", tz, 1);
        // Makes the C library take up the new TZ; a changed variable alone need not reach every
        // local time function.
        tzset();
    }
    ~FusoHorario()
    {
        if (antes_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", antes_.c_str(), 1);
        tzset();
    }

private:
    std::string antes_;
};

TEST_F(BibliotecaPlc, momentoDaLeituraViraDiasDesde1899NaHoraLocal)
{
    struct Caso {
        const char* fuso;
        int64_t ms;
        double dias;
    };
    constexpr int64_t dia = 86'400'000;
    // 25569 is the day number of 1970-01-01, and a day has 86,400,000 ms. 1,765,767,600,000 ms are
    // 20437.125 days, giving 46006.125 in UTC and exactly 46006 three hours west. The sign in a
    // POSIX TZ is reversed: "<-03>3" lies west of Greenwich.
    const Caso casos[] = {
        {"UTC0", 0, 25569.0},                               // 1970-01-01 00:00
        {"UTC0", dia + dia / 2, 25570.5},                   // 1970-01-02 12:00
        {"UTC0", -dia / 4, 25568.75},                       // 1969-12-31 18:00, before the epoch
        {"UTC0", 1'765'767'600'000, 46006.125},             // 2025-12-15 03:00
        {"<-03>3", 1'765'767'600'000, 46006.0},             // the same instant at 00:00, three hours west
        {"<+01>-1", 0, 25569.0 + 1.0 / 24},                 // 1970-01-01 01:00, an hour east
    };
    for (const Caso& c : casos) {
        FusoHorario fuso(c.fuso);
        double dias = -1;
        ASSERT_EQ(b.ConvertFileTimeToVBDate(c.ms, &dias), 0);
        // 1e-9 of a day is less than a tenth of a millisecond, enough to absorb the rounding of
        // 1/24.
        EXPECT_NEAR(dias, c.dias, 1e-9) << c.fuso << ' ' << c.ms;
    }
    EXPECT_NE(b.ConvertFileTimeToVBDate(0, nullptr), 0);
}

TEST_F(BibliotecaPlc, momentoDaLeituraEOInstanteEmQueFoiFeita)
{
    devices::PlcSimulator plc;
    plc.start();
    ASSERT_TRUE(conectar(plc));
    const int32_t dsr = item("Esteira1.DSR");
    const auto agora = [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    };

    const int64_t antes = agora();
    const Leitura l = ler(dsr);
    const int64_t depois = agora();
    // Inclusive at both ends, since the whole read may fit in one millisecond. ler starts momento
    // at 0, so a time never filled in fails here.
    EXPECT_GE(l.momento, antes);
    EXPECT_LE(l.momento, depois);
}

} // namespace
