/*
 * Checks how column values fill the placeholders of a label template, and how a parameter list
 * finds its entries by name. Each template case runs through both PreencherModeloZPL and a
 * ModeloZPL built from the same text, so the two ways must agree on every result. Further tests
 * feed them columns that make the label grow, where an empty optional is expected in place of an
 * oversized text. The list test stands apart and uses no template.
 */
#include "ModeloZPL.h"
#include "TParametrosEtiqueta.h"

#include <gtest/gtest.h>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in the namespace of
// QString, which these macros open and close. Without it a failed comparison would not show the
// label as readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& texto, std::ostream* saida)
{
    *saida << texto.toStdString();
}
QT_END_NAMESPACE

namespace {

// One template, the columns applied to it in order, and the text that must come out. The order of
// colunas matters: several cases hold the same columns' worth of data but change which one is
// applied first.
struct CasoModelo {
    const char* descricao;
    QString modelo;
    std::vector<ColunaEtiqueta> colunas;
    QString esperado;
};

TEST(PreencherModeloZPL, marcadoresDeCadaColuna)
{
    // Columns are applied one after another over the whole text. With A = "<<B>>!" and then B =
    // "bê", "<<A>>" turns into "<<B>>!" and then "bê!"; with B first, nothing matches B yet and
    // "<<B>>" stays. The UNICODE form reads its value as byte pairs, low byte first: "4100" is
    // 0x0041, the letter A, and "E300" is 0x00E3, ã.
    const CasoModelo casos[] = {
        {"every occurrence of a column's placeholder",
         "^FD<<PESO>>^FS^FD<<PESO>>^FS",
         {{"PESO", "12,5"}},
         "^FD12,5^FS^FD12,5^FS"},
        {"the presence test is exact: a lower-case placeholder alone stays",
         "^FD<<peso>>^FS",
         {{"PESO", "12,5"}},
         "^FD<<peso>>^FS"},
        {"once the exact form is there, every letter case is replaced",
         "<<PESO>> <<peso>> <<Peso>>",
         {{"PESO", "7"}},
         "7 7 7"},
        {"a placeholder naming no column stays",
         "<<PESO>> <<LOTE>>",
         {{"PESO", "7"}},
         "7 <<LOTE>>"},
        {"a value inserted by an earlier column is filled by a later one",
         "<<A>>",
         {{"A", "<<B>>!"}, {"B", "bê"}},
         "bê!"},
        {"a later column does not reach back into an earlier one's placeholder",
         "<<A>>",
         {{"B", "x"}, {"A", "<<B>>"}},
         "<<B>>"},
        {"hexadecimal UTF-16, low byte first",
         "^FD<<UNICODE NOME>>^FS",
         {{"NOME", "4100"}},
         "^FDA^FS"},
        {"a character outside ASCII",
         "<<UNICODE NOME>>",
         {{"NOME", "E300"}},
         "ã"},
        {"both forms of one column",
         "<<NOME>>=<<UNICODE NOME>>",
         {{"NOME", "4100"}},
         "4100=A"},
        {"a trailing odd byte is dropped",
         "<<UNICODE NOME>>",
         {{"NOME", "410042"}},
         "A"},
        {"decoding stops at the first pair that is not hexadecimal",
         "[<<UNICODE NOME>>]",
         {{"NOME", "4100zz4200"}},
         "[A]"},
        {"an empty value empties the placeholder",
         "[<<NOME>>][<<UNICODE NOME>>]",
         {{"NOME", ""}},
         "[][]"},
        {"no columns leaves the template as it is",
         "^XA<<NOME>>^XZ",
         {},
         "^XA<<NOME>>^XZ"},
        {"two columns of one name in different case: the first written exactly wins",
         "<<peso>>|<<PESO>>",
         {{"PESO", "1"}, {"peso", "2"}},
         "1|1"},
        {"the first column applies only when written exactly",
         "<<peso>>",
         {{"PESO", "1"}, {"peso", "2"}},
         "2"},
        {"a stray < before a placeholder",
         "^FD<<<A>>^FS",
         {{"A", "x"}},
         "^FD<x^FS"},
        {"a stray < joining a value into a placeholder",
         "<<<<A>>B>>",
         {{"A", ""}, {"B", "ok"}},
         "ok"},
        {"a stray > after a placeholder",
         "<<A>>>",
         {{"A", "x"}},
         "x>"},
        {"a column name ending in >",
         "<<A>>>",
         {{"A>", "x"}},
         "x"},
        {"a value bringing a placeholder of the same column is left as filled",
         "<<A>>",
         {{"A", "<<A>>"}},
         "<<A>>"},
        {"letters outside the basic plane fold too",
         "<<\U00010428>>",
         {{"\U00010400", "deseret"}},
         "<<\U00010428>>"},
        {"a placeholder of two columns' names is filled by the first",
         "<<UNICODE NOME>>",
         {{"UNICODE NOME", "literal"}, {"NOME", "4100"}},
         "literal"},
    };
    for (const CasoModelo& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // Both calls return an optional, and an empty one never equals a QString, so a refused
        // label fails the case as well.
        EXPECT_EQ(PreencherModeloZPL(caso.modelo, caso.colunas), caso.esperado);
        EXPECT_EQ(ModeloZPL(caso.modelo).preencher(caso.colunas), caso.esperado) << "the template read once";
    }
}

TEST(PreencherModeloZPL, valoresQueRealimentamMarcadoresNaoCrescemSemLimite)
{
    // Each column doubles the label; twenty-five columns would make it 32 million times larger.
    std::vector<ColunaEtiqueta> colunas;
    // Column i replaces its placeholder with two of column i + 1, so the count after all of them
    // is 2 to the 25th, or 33,554,432. The columns must be in this order for the growth to happen.
    for (int i = 0; i < 25; ++i)
        colunas.push_back({QStringLiteral("C%1").arg(i), QStringLiteral("<<C%1>><<C%1>>").arg(i + 1)});
    EXPECT_EQ(PreencherModeloZPL(QStringLiteral("^XA<<C0>>^XZ"), colunas), std::nullopt);
    EXPECT_EQ(ModeloZPL(QStringLiteral("^XA<<C0>>^XZ")).preencher(colunas), std::nullopt);

    // Ten columns, C0 to C9, leave 2 to the 10th = 1024 placeholders of C10, which no remaining
    // column fills.
    colunas.resize(10);
    const std::optional<QString> limitado = ModeloZPL(QStringLiteral("<<C0>>")).preencher(colunas);
    ASSERT_TRUE(limitado);
    EXPECT_EQ(limitado->count(QStringLiteral("<<C10>>")), 1024) << "a few doublings are still filled";

    // A quarter of the limit per value: the four placeholders of A, the lower-case one included,
    // come to no more than the limit, and B adds the fifth quarter that exceeds it.
    const QString grande(kTamanhoMaximoEtiqueta / 4, u'x');
    EXPECT_EQ(ModeloZPL(QStringLiteral("<<A>><<A>><<A>><<a>><<B>>")).preencher({{"A", grande}, {"B", grande}}),
              std::nullopt)
        << "plain values too";
    // The same label without B stays within the limit, so it must still be filled.
    EXPECT_TRUE(ModeloZPL(QStringLiteral("<<A>><<A>><<A>><<a>>")).preencher({{"A", grande}}));
}

TEST(TParametrosEtiquetaList, procuraSemDistinguirMaiusculas)
{
    // Add returns the index of the new entry. A name already there in another letter case is still
    // added, at index 2, and does not replace the first.
    TParametrosEtiquetaList lista;
    EXPECT_EQ(lista.Add(QStringLiteral("Peso_Liquido"), TVariant(1.5), TFieldType::ftFloat), 0);
    EXPECT_EQ(lista.Add(QStringLiteral("DESCRIÇÃO"), TVariant("a"), TFieldType::ftString), 1);
    EXPECT_EQ(lista.Add(QStringLiteral("peso_liquido"), TVariant(9.0), TFieldType::ftFloat), 2);

    ASSERT_NE(lista.GetParam(QStringLiteral("PESO_LIQUIDO")), nullptr);
    // Compares addresses, not contents, to prove that the entry found is the one at index 0 and
    // not the later duplicate.
    EXPECT_EQ(lista.GetParam(QStringLiteral("PESO_LIQUIDO")), &lista.Get(0)) << "the first of that name";
    EXPECT_EQ(lista.GetParam(QStringLiteral("descrição")), &lista.Get(1)) << "accented letters fold too";
    EXPECT_EQ(lista.GetParam(QStringLiteral("PESO")), nullptr);
    // Three entries make 0 to 2 the valid indexes, so 3 is the first one past the end.
    EXPECT_THROW(lista.Get(3), std::out_of_range);
}

} // namespace
