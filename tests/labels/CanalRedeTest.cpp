// CanalRede over loopback: a label reaches the virtual printer byte for byte; a printer that is
// off, does not answer or stops reading fails in the right step within the bounds given; one that
// says it is out of paper, paused or open fails on opening and prints nothing; a malformed
// address fails on opening. And the reading of a printer's host status answer.
#include "CanalRede.h"
#include "EnderecoRede.h"
#include "EstadoImpressora.h"
#include "HostStatus.h"
#include "NomeCasoTeste.h"
#include "OuvinteLocal.h"
#include "PrimeiraFalhaCanal.h"
#include "VirtualLabelPrinter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The port is expected in host byte order, so a port taken from a sockaddr_in must go through
// ntohs first. The numeric address needs no name lookup.
QString enderecoLocal(std::uint16_t porta)
{
    return QStringLiteral("tcp://127.0.0.1:%1").arg(porta);
}

// A file that cannot be opened reads as empty, so a missing label shows up as a failed comparison
// with the expected bytes.
QByteArray conteudo(const std::filesystem::path& arquivo)
{
    QFile f(QString::fromStdString(arquivo.string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The label is cut in the middle of its text between two writes and must still arrive as one job.
// In this encoding U+00E7 travels as the single byte E7; the expected literal is split after it
// because the following "a" would be read as another hex digit.
TEST(CanalRede, etiquetaChegaSemAlteracao)
{
    QTemporaryDir pasta;
    devices::VirtualLabelPrinter impressora(pasta.path().toStdString());
    impressora.start();

    CanalRede canal(enderecoLocal(impressora.port()), CodificacaoCanal::Ansi);
    canal.abrir();
    canal.escrever(QStringLiteral("^XA^FO20,20^FDLingui\u00E7a"));
    canal.escrever(QStringLiteral(" defumada^FS^XZ\r\n"));
    canal.fechar();

    // The wait must succeed before the first job is taken, as front() on an empty list is
    // undefined.
    ASSERT_TRUE(impressora.waitForJobs(1, 5s));
    EXPECT_EQ(conteudo(impressora.jobs().front().file), QByteArray("^XA^FO20,20^FDLingui\xE7" "a defumada^FS^XZ\r\n"));
}

// One body serves both outcomes: the ready printer runs to the end of the try block, the others
// must leave it through the catch, and each branch checks that the case belongs there.
TEST(CanalRede, impressoraQueNaoPodeImprimirFalhaNaAberturaSemImprimir)
{
    struct Caso {
        devices::PrinterFlags estado;
        const char* problema; // empty: it prints
    };
    // The flags stand for paper out, paused and head open, in that order. With several set, the
    // message lists them all in the same order, after a single "impressora".
    const Caso casos[] = {
        {{}, ""},
        {{true, false, false}, "impressora sem papel"},
        {{false, true, false}, "impressora em pausa"},
        {{false, false, true}, "impressora com a cabeça aberta"},
        {{true, true, true}, "impressora sem papel, em pausa, com a cabeça aberta"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.problema);
        QTemporaryDir pasta;
        devices::VirtualLabelPrinter impressora(pasta.path().toStdString());
        impressora.setFlags(caso.estado);
        impressora.start();
        CanalRede canal(enderecoLocal(impressora.port()), CodificacaoCanal::Ansi);
        try {
            canal.abrir();
            canal.escrever(QStringLiteral("^XA^FDCaixa^FS^XZ"));
            canal.fechar();
            // Reached only when no step threw, which is right for the empty problem alone; any
            // other case fails here.
            EXPECT_STREQ(caso.problema, "") << "printed";
            ASSERT_TRUE(impressora.waitForJobs(1, 5s));
            EXPECT_EQ(conteudo(impressora.jobs().front().file), QByteArray("^XA^FDCaixa^FS^XZ"));
        } catch (const EFalhaCanal& e) {
            EXPECT_EQ(e.etapa(), EtapaCanal::Abertura);
            // Matching the end leaves the channel free to put its own words before the problem. An
            // empty text matches any ending, so the check after this one is what catches a ready
            // printer that was refused.
            EXPECT_TRUE(e.detalhe().endsWith(QString::fromUtf8(caso.problema))) << e.detalhe().toStdString();
            EXPECT_STRNE(caso.problema, "");
            // The printer is stopped before its jobs are counted, so the list is not read while it
            // may still be receiving.
            impressora.stop();
            EXPECT_TRUE(impressora.jobs().empty());
        }
    }
}

TEST(EstadoImpressora, respostasIncompletasOuEstranhasNaoDizemNada)
{
    // The complete answer of a ready printer is the control: it must be read and name no problem,
    // or the refusals below would prove nothing.
    const QByteArray pronta = QByteArray::fromStdString(devices::hostStatus({}));
    ASSERT_TRUE(LerEstadoImpressora(pronta).has_value());
    EXPECT_TRUE(ProblemaImpressora(*LerEstadoImpressora(pronta)).isEmpty());
    // The answers are an empty one, one cut after 20 bytes, one with too few fields, one with a
    // letter where a number belongs, and one without framing. An empty result means "not known",
    // which differs from "ready". The literals are split after \x02 because the digits after it
    // would join the escape.
    for (const QByteArray& resposta : {QByteArray(), pronta.left(20), QByteArray("\x02" "030,1\x03\r\n\x02" "000,0,1\x03"),
                                       QByteArray("\x02" "030,x,0,1218\x03\r\n\x02" "000,0,0\x03"), QByteArray("ok")}) {
        SCOPED_TRACE(resposta.toStdString());
        EXPECT_FALSE(LerEstadoImpressora(resposta).has_value());
    }
}

TEST(CanalRede, portaSemOuvinteFalhaNaAbertura)
{
    // Comparing the optional step directly also fails the test when no step failed at all.
    CanalRede canal(enderecoLocal(PortaSemOuvinte()), CodificacaoCanal::Ansi);

    EXPECT_EQ(primeiraFalha(canal, QStringLiteral("^XA^XZ")), EtapaCanal::Abertura);
}

// A listener whose queue of connections is full drops new ones without answering, as a
// printer that is off the network: the connection gives up at its bound.
TEST(CanalRede, conexaoSemRespostaFalhaNaAbertura)
{
    const int ouvinte = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, so bind picks a free one; getsockname then writes it into the same
    // structure, which the connections below use.
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    ASSERT_EQ(::bind(ouvinte, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
    // Linux still queues one connection with a backlog of zero. Nothing here calls accept, so the
    // three sockets below fill the queue and it stays full.
    ASSERT_EQ(::listen(ouvinte, 0), 0);
    ASSERT_EQ(::getsockname(ouvinte, reinterpret_cast<sockaddr*>(&endereco), &tamanho), 0);
    std::vector<int> ocupantes;
    for (int i = 0; i < 3; ++i) {
        // These sockets are non-blocking because the connections that get no answer would
        // otherwise hold up the test. The result of connect is not checked, as it normally reports
        // a connection still in progress.
        ocupantes.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        ::connect(ocupantes.back(), reinterpret_cast<sockaddr*>(&endereco), sizeof endereco);
    }

    CanalRede canal(enderecoLocal(ntohs(endereco.sin_port)), CodificacaoCanal::Ansi, {300ms, 1s, 1s});
    EXPECT_EQ(primeiraFalha(canal, QStringLiteral("^XA^XZ")), EtapaCanal::Abertura);

    for (const int s : ocupantes)
        ::close(s);
    ::close(ouvinte);
}

// Several megabytes cannot all go into the connection's buffers while the printer reads none.
TEST(CanalRede, impressoraQueNaoLeFalhaNaEscrita)
{
    OuvinteQueNaoLe ouvinte;
    CanalRede canal(enderecoLocal(ouvinte.porta()), CodificacaoCanal::Ansi, {1s, 300ms, 300ms});
    // The connection is completed by the system before aceitar is called, so both ends can run in
    // one thread. It also means that opening succeeds without any status answer from the printer.
    canal.abrir();
    ASSERT_TRUE(ouvinte.aceitar());

    try {
        // 16 << 20 is 16,777,216 characters, one byte each in this encoding.
        canal.escrever(QString(16 << 20, u'A'));
        FAIL() << "escreveu tudo";
    } catch (const EFalhaCanal& e) {
        EXPECT_EQ(e.etapa(), EtapaCanal::Escrita) << e.detalhe().toStdString();
    }
    // The failure was reported by escrever; closing after it reports nothing new.
    EXPECT_NO_THROW(canal.fechar());
}

// A label that fits this machine's send queue but not the printer's receive buffer: escrever
// may succeed, but the print as a whole must not.
TEST(CanalRede, impressoraQueNaoConfirmaNaoDaSucesso)
{
    OuvinteQueNaoLe ouvinte(4096);
    CanalRede canal(enderecoLocal(ouvinte.porta()), CodificacaoCanal::Ansi, {1s, 2s, 300ms});
    canal.abrir();
    ASSERT_TRUE(ouvinte.aceitar());

    // 256 << 10 is 262,144 bytes. If the send queue takes them all, escrever returns and the lack
    // of confirmation appears only in fechar; if not, escrever itself fails. Both steps are
    // therefore accepted below.
    const std::optional<EtapaCanal> etapa = primeiraFalha(canal, QString(256 << 10, u'A'), true);

    ASSERT_TRUE(etapa.has_value()) << "nenhuma etapa falhou";
    EXPECT_TRUE(*etapa == EtapaCanal::Escrita || *etapa == EtapaCanal::Fechamento);
}

class EnderecoMalFormado : public testing::TestWithParam<const char*> {};

TEST_P(EnderecoMalFormado, falhaNaAberturaNomeandoOEndereco)
{
    const QString endereco = QString::fromUtf8(GetParam());
    // Construction stands outside the try block: a bad address must be reported by abrir, not by
    // the constructor. The short bounds limit the wait should an address be accepted by mistake.
    CanalRede canal(endereco, CodificacaoCanal::Ansi, {300ms, 300ms, 300ms});

    try {
        canal.abrir();
        FAIL() << "abriu";
    } catch (const EFalhaCanal& e) {
        EXPECT_EQ(e.etapa(), EtapaCanal::Abertura);
        EXPECT_TRUE(e.detalhe().contains(endereco)) << e.detalhe().toStdString();
    }
}

// Ports 0 and 65536 lie just outside the valid range, and 99999999999 does not fit in 32 bits.
// Letters, signs and spaces in the port are refused, and an IPv6 host needs both brackets, some
// content and a colon before the port.
INSTANTIATE_TEST_SUITE_P(Casos, EnderecoMalFormado,
                         testing::Values("tcp://", "tcp://127.0.0.1", "tcp://127.0.0.1:", "tcp://:9100",
                                         "tcp://127.0.0.1:0", "tcp://127.0.0.1:65536", "tcp://127.0.0.1:99999999999",
                                         "tcp://127.0.0.1:91a", "tcp://127.0.0.1:+9100", "tcp://127.0.0.1: 9100",
                                         "tcp://::1:9100", "tcp://[::1", "tcp://[::1]9100", "tcp://[]:9100",
                                         "tcp://127.0.0.1:9100/fila", "udp://127.0.0.1:9100"),
                         [](const testing::TestParamInfo<const char*>& c) { return NomeCasoTeste(c.index, c.param); });

struct CasoEndereco {
    const char* endereco;
    const char* host;
    std::uint16_t porta;
};

// GoogleTest finds this function through the namespace of the struct, so the two must stay
// together; without it a failure would print the raw bytes of the case.
void PrintTo(const CasoEndereco& c, std::ostream* os)
{
    *os << c.endereco;
}

class EnderecoValido : public testing::TestWithParam<CasoEndereco> {};

// The address is interpreted directly, without a channel, so no connection to these hosts is
// attempted.
TEST_P(EnderecoValido, separaHostEPorta)
{
    const EnderecoRede endereco = InterpretarEnderecoRede(QString::fromUtf8(GetParam().endereco));

    EXPECT_EQ(endereco.host, QString::fromUtf8(GetParam().host));
    EXPECT_EQ(endereco.porta, GetParam().porta);
}

// Ports 1 and 65535 are the ends of the valid range. The scheme may be in capitals, spaces around
// the address are dropped, and the brackets are not part of the host: "[fd00::5]" gives "fd00::5".
INSTANTIATE_TEST_SUITE_P(Casos, EnderecoValido,
                         testing::ValuesIn(std::vector<CasoEndereco>{
                             {"tcp://10.0.0.5:9100", "10.0.0.5", 9100},
                             {"TCP://zebra-linha2:1", "zebra-linha2", 1},
                             {" tcp://10.0.0.5:65535 ", "10.0.0.5", 65535},
                             {"tcp://[fd00::5]:9100", "fd00::5", 9100},
                         }),
                         [](const testing::TestParamInfo<CasoEndereco>& c) { return NomeCasoTeste(c.index, c.param.endereco); });

} // namespace
