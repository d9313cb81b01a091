// A device's text fitted into a column of so many bytes: whole when it fits, else its start with
// "…" after it, counted in UTF-8 bytes and never cut inside a character.
#include "TextoNaColuna.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* nome;
    QString texto;
    qsizetype bytes;
    QString esperado;
};

const QString kEmoji = QString::fromUcs4(U"\U0001F4E6"); // 4 bytes, two code units

class TextoNaColunaTest : public testing::TestWithParam<Caso> {};

TEST_P(TextoNaColunaTest, cabeNaColunaMarcadoQuandoCortado)
{
    const Caso& c = GetParam();
    const QString resultado = TextoNaColuna(c.texto, c.bytes);
    EXPECT_EQ(resultado, c.esperado);
    EXPECT_LE(resultado.toUtf8().size(), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Textos, TextoNaColunaTest,
    testing::Values(
        Caso{"vazio", {}, 200, {}},
        Caso{"curto_fica_inteiro", QStringLiteral("X1NO LEIDO"), 200, QStringLiteral("X1NO LEIDO")},
        // Exactly the column's size: nothing to cut, no mark.
        Caso{"exato_fica_inteiro", QString(200, u'7'), 200, QString(200, u'7')},
        // 197 bytes and the mark's 3.
        Caso{"um_byte_a_mais", QString(201, u'7'), 200, QString(197, u'7') + QStringLiteral("…")},
        // 100 characters of 2 bytes are 200 bytes: whole; 101 are cut to 98 (196 bytes), as 99
        // with the mark would make 201.
        Caso{"acentos_exatos", QString(100, QChar(0xe7)), 200, QString(100, QChar(0xe7))},
        Caso{"acentos_cortados", QString(101, QChar(0xe7)), 200, QString(98, QChar(0xe7)) + QStringLiteral("…")},
        // 8 bytes in 7: beside the mark there is room for "a" and 3 bytes, not for the 4-byte
        // character, which is not split into its code units.
        Caso{"caractere_de_4_bytes_inteiro", QStringLiteral("a") + kEmoji + QStringLiteral("bcd"), 7,
             QStringLiteral("a…")},
        Caso{"caractere_de_4_bytes_cabe", QStringLiteral("a") + kEmoji + QStringLiteral("bcd"), 8,
             QStringLiteral("a") + kEmoji + QStringLiteral("bcd")},
        // The mark a text already carries counts as any other character.
        Caso{"texto_com_a_marca", QStringLiteral("……………"), 10, QStringLiteral("……") + QStringLiteral("…")}),
    [](const testing::TestParamInfo<Caso>& p) { return std::string(p.param.nome); });

} // namespace
