// TSeparadorPacotes: packets cut from text arriving in arbitrary pieces, with and without start
// and stop strings, noise around them, packets too large for the 1024-character buffer, and a
// reader's line on a real pseudo-terminal.
#include "AplicacaoTeste.h"
#include "BarcodeReaderSimulator.h"
#include "TPortaSerial.h"
#include "TSeparadorPacotes.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <ostream>
#include <vector>

namespace {

// One row: the two delimiters, the pieces in the order they arrive and the packets expected, which
// come without their delimiters. An empty inicio or fim stands for working without that delimiter.
struct Caso {
    const char* nome;
    QString inicio;
    QString fim;
    std::vector<QString> chegadas;
    QStringList pacotes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Caso;
// without it a failure would print the struct's raw bytes.
void PrintTo(const Caso& c, std::ostream* os)
{
    *os << c.nome;
}

QString repetido(char c, qsizetype n)
{
    return QString(n, QChar::fromLatin1(c));
}

const QString stx = QStringLiteral("\x02");
const QString cr = QStringLiteral("\r");

class SeparadorPacotes : public testing::TestWithParam<Caso> {};

TEST_P(SeparadorPacotes, entregaOsPacotesCompletos)
{
    const Caso& c = GetParam();
    TSeparadorPacotes separador;
    separador.setInicio(c.inicio);
    separador.setFim(c.fim);
    QStringList recebidos;
    // Connected without a context object, the lambda runs inside the emission itself. No event
    // loop is needed and recebidos is complete once the last receber returns, but the connection
    // must come before the first piece.
    QObject::connect(&separador, &TSeparadorPacotes::pacote, [&](const QString& p) { recebidos << p; });

    // One separador takes all the pieces, since text left over from one must join the next. With
    // "<<" and ">>", the "<" ending "xx<" joins "<abc>" to open a packet, the ">" opening the
    // third piece closes "abc", "yy" is dropped, and "de" waits for the last ">>".
    for (const QString& chegada : c.chegadas)
        separador.receber(chegada);

    // Comparing whole lists checks order and number too, so a partial or extra packet fails the
    // row.
    EXPECT_EQ(recebidos, c.pacotes);
}

// In semFimCadaChegadaAposOInicio a start alone delivers nothing, " 12" is delivered as it
// arrives, and "345" is dropped because no new start came before it. In excessoEmPedacos the
// second piece already makes 1 + 700 + 700 = 1401 characters, and text is dropped until the next
// start. The names become part of the test names, so they must be unique and hold only ASCII
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, SeparadorPacotes,
    testing::ValuesIn(std::vector<Caso>{
        {"inteiro", stx, cr, {stx + " S 012345" + cr}, {" S 012345"}},
        {"fragmentado", stx, cr, {stx + " S 01", "2345", cr}, {" S 012345"}},
        {"delimitadoresPartidosEntreChegadas", "<<", ">>", {"xx<", "<abc>", ">yy<<de", ">>"}, {"abc", "de"}},
        {"variosNumaChegada", stx, cr, {stx + "A" + cr + stx + "B" + cr + stx + "C", cr}, {"A", "B", "C"}},
        {"ruidoAntesDoInicioDescartado", stx, cr, {"lixo" + stx + "A" + cr}, {"A"}},
        {"semInicioOPacoteComecaAposOFim", "", cr, {"AB", "C" + cr + "DE" + cr, "F"}, {"ABC", "DE"}},
        {"semFimCadaChegadaAposOInicio", stx, "", {"ru" + stx, " 12", "345", stx + "9"}, {" 12", "9"}},
        {"semInicioNemFimCadaChegada", "", "", {"AB", "C"}, {"AB", "C"}},
        // Start, 1022 characters and stop fill the buffer exactly; one more does not fit.
        {"pacoteQueEncheOBuffer", stx, cr, {stx + repetido('x', 1022) + cr}, {repetido('x', 1022)}},
        {"pacoteUmCaracterGrandeDemais", stx, cr, {stx + repetido('x', 1023) + cr, stx + "Z" + cr}, {"Z"}},
        {"excessoEmPedacos", stx, cr, {stx + repetido('x', 700), repetido('x', 700), repetido('x', 700) + cr + stx + "OK" + cr},
         {"OK"}},
        {"excessoNumaSoChegada", stx, cr, {stx + repetido('x', 1500) + cr + stx + "OK" + cr}, {"OK"}},
        // A start string inside the dropped text begins a good packet.
        {"novoInicioDentroDoExcesso", stx, cr, {stx + repetido('x', 1100) + stx + "OK" + cr}, {"OK"}},
        // Without a start string, the rest of the dropped packet up to its stop must not pass for one.
        {"excessoSemInicioDescartaAteOFim", "", cr, {repetido('x', 1500), "cauda" + cr + "OK" + cr}, {"OK"}},
    }),
    [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

TEST(SeparadorPacotesNaPorta, pacotesDoLeitorChegamPelaPortaAnexada)
{
    AplicacaoTeste();
    // These must equal the delimiters given to separador below, or no packet would match the code
    // that was sent.
    devices::BarcodeReaderSimulator leitor("\x02", "\r\n");
    TPortaSerial porta;
    porta.setPorta(QString::fromStdString(leitor.devicePath()));
    TSeparadorPacotes separador;
    separador.setInicio(stx);
    separador.setFim("\r\n");
    // Attached while the port is still closed; the next test attaches ports already open, so both
    // orders are exercised.
    separador.anexar(&porta);
    QSignalSpy pacotes(&separador, &TSeparadorPacotes::pacote);
    ASSERT_TRUE(porta.open(QIODevice::ReadWrite)) << porta.errorString().toStdString();

    ASSERT_TRUE(leitor.send("0000012340000056789T1A02B"));
    ASSERT_TRUE(leitor.send("0000012340000056790T1A03B"));
    // Both packets may arrive during a single wait, so the count is checked before waiting again.
    // A wait of 5 s without a packet returns false and ends the loop, leaving the assertion below
    // to report the count.
    while (pacotes.size() < 2 && pacotes.wait(5000)) {
    }

    // Must be an ASSERT: with fewer than two emissions the indexing below would go out of range.
    ASSERT_EQ(pacotes.size(), 2);
    EXPECT_EQ(pacotes[0][0].toString(), "0000012340000056789T1A02B");
    EXPECT_EQ(pacotes[1][0].toString(), "0000012340000056790T1A03B");
}

TEST(SeparadorPacotesNaPorta, outraPortaAnexadaSubstituiAAnterior)
{
    AplicacaoTeste();
    devices::BarcodeReaderSimulator primeiro;
    devices::BarcodeReaderSimulator segundo;
    TPortaSerial portaPrimeiro;
    TPortaSerial portaSegundo;
    portaPrimeiro.setPorta(QString::fromStdString(primeiro.devicePath()));
    portaSegundo.setPorta(QString::fromStdString(segundo.devicePath()));
    ASSERT_TRUE(portaPrimeiro.open(QIODevice::ReadWrite));
    ASSERT_TRUE(portaSegundo.open(QIODevice::ReadWrite));
    TSeparadorPacotes separador;
    separador.setFim(cr);
    separador.anexar(&portaPrimeiro);
    separador.anexar(&portaSegundo);
    QSignalSpy pacotes(&separador, &TSeparadorPacotes::pacote);

    // The replaced reader sends first, so a packet of its own would most likely be counted if its
    // port were still attached.
    ASSERT_TRUE(primeiro.send("DO-PRIMEIRO"));
    ASSERT_TRUE(segundo.send("DO-SEGUNDO"));
    ASSERT_TRUE(pacotes.wait(5000));

    ASSERT_EQ(pacotes.size(), 1);
    EXPECT_EQ(pacotes[0][0].toString(), "DO-SEGUNDO");
}

} // namespace
