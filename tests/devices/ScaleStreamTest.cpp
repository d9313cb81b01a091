// What the simulated scales say: string layouts (positions, widths, implied or written
// decimals, stability character), the weight sequence, and the named faults in their order.
#include "ScaleStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <ostream>
#include <vector>

namespace {

using devices::ScaleFormat;
using devices::ScaleReading;
using devices::ScaleStream;

struct Layout {
    const char* nome;
    ScaleFormat formato;
    ScaleReading leitura;
    const char* corpo;
};

void PrintTo(const Layout& c, std::ostream* os)
{
    *os << c.nome;
}

ScaleFormat formato(int posicaoPeso, int largura, int decimais, int posicaoEstab, int comprimento, bool ponto = false)
{
    ScaleFormat f;
    f.weightPosition = posicaoPeso;
    f.weightWidth = largura;
    f.decimals = decimais;
    f.stabilityPosition = posicaoEstab;
    f.length = comprimento;
    f.decimalPoint = ponto;
    return f;
}

class LayoutBalanca : public testing::TestWithParam<Layout> {};

TEST_P(LayoutBalanca, montaOCorpoDaString)
{
    EXPECT_EQ(devices::scaleBody(GetParam().formato, GetParam().leitura), GetParam().corpo);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LayoutBalanca,
    testing::ValuesIn(std::vector<Layout>{
        {"padraoEstavel", ScaleFormat{}, {12.345, true, 1}, "  S 012345"},
        {"padraoInstavel", ScaleFormat{}, {12.345, false, 1}, "  M 012345"},
        // 0.1 kg has no exact binary form; the field must still read 000100.
        {"arredondaAsCasasImplicitas", ScaleFormat{}, {0.1, true, 1}, "  S 000100"},
        {"estabilidadeDepoisDoPeso", formato(1, 6, 3, 8, 10), {1.25, true, 1}, "001250 S  "},
        {"semCaracterDeEstabilidade", formato(3, 5, 1, 0, 0), {42.5, false, 1}, "  00425"},
        {"pontoDecimalEscrito", formato(1, 7, 2, 0, 0, true), {1.5, true, 1}, "0001.50"},
    }),
    [](const testing::TestParamInfo<Layout>& i) { return std::string(i.param.nome); });

TEST(ScaleStream, sequenciaRepeteOUltimoPesoEFalhasNaOrdem)
{
    devices::ScaleFaults falhas;
    falhas.garbageEvery = 3;
    falhas.silentAfter = 5;
    falhas.closeAfter = 7;
    ScaleFormat f = formato(1, 4, 0, 0, 0);
    ScaleStream fluxo(f, {{1, true, 2}, {2, true, 1}}, falhas);

    std::vector<ScaleStream::Step> passos;
    for (int i = 0; i < 9; ++i)
        passos.push_back(fluxo.next());

    using S = ScaleStream::Step;
    const std::vector<std::pair<S::Kind, std::string>> esperados{
        {S::Send, "\x02" "0001\r"}, {S::Send, "\x02" "0001\r"}, {S::Send, "garbage"}, {S::Send, "\x02" "0002\r"},
        {S::Send, "\x02" "0002\r"}, {S::Silent, ""}, {S::Silent, ""}, {S::Close, ""}, {S::Close, ""}};
    for (std::size_t i = 0; i < esperados.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(passos[i].kind, esperados[i].first);
        if (esperados[i].second != "garbage") {
            EXPECT_EQ(passos[i].text, esperados[i].second);
        }
    }
    // Noise keeps the frame and the length, and holds no digit that could read as a weight.
    const std::string& ruido = passos[2].text;
    ASSERT_EQ(ruido.size(), 6u);
    EXPECT_EQ(ruido.front(), '\x02');
    EXPECT_EQ(ruido.back(), '\r');
    EXPECT_TRUE(std::none_of(ruido.begin(), ruido.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }));
}

TEST(ScaleStream, novaLeituraSubstituiASequenciaEAsFalhasSeguemContando)
{
    devices::ScaleFaults falhas;
    falhas.closeAfter = 5;
    // The change comes in the middle of the sequence, with its third weight still to come.
    ScaleStream fluxo(formato(1, 4, 0, 0, 0), {{1, true, 1}, {2, true, 1}, {3, true, 1}}, falhas);

    std::vector<ScaleStream::Step> passos{fluxo.next(), fluxo.next()};
    fluxo.setReading({7, true, 1});
    for (int i = 0; i < 4; ++i)
        passos.push_back(fluxo.next());

    const char* const esperados[] = {"\x02" "0001\r", "\x02" "0002\r", "\x02" "0007\r", "\x02" "0007\r", "\x02" "0007\r"};
    for (std::size_t i = 0; i < std::size(esperados); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(passos[i].text, esperados[i]);
    }
    // The unplugging fault counts the strings sent before the change too.
    EXPECT_EQ(passos[5].kind, ScaleStream::Step::Close);
}

TEST(ScaleStream, semLeiturasZeroEstavel)
{
    ScaleStream fluxo(ScaleFormat{}, {}, {});

    EXPECT_EQ(fluxo.next().text, "\x02  S 000000\r");
}

} // namespace
