/*
 * Checks the SQL column text that MontarColunaLayout builds from a layout field and the type of
 * the database column behind it. The helper campo builds a field that differs only in type, fixed
 * width and trimming, and a table pairs these with column types and the exact SQL expected. The
 * comparison is on the whole string, so even the spacing inside the SQL counts.
 */
#include "MontarColunaLayout.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Tipo = TipoColunaEtiqueta;

// Record 3, width 7; the constant carries a quote to show it is doubled, the format one too.
CampoLayout campo(const char* tipo, bool fixo, bool elimina)
{
    CampoLayout c;
    c.ordemRegistro = 3;
    c.tipo = QString::fromLatin1(tipo);
    // Value fields (V and U) hold a column name, which comes out in double quotes; other types
    // hold the constant itself, which comes out as an SQL literal.
    c.conteudo = c.tipo == u"V" || c.tipo == u"U" ? QStringLiteral("PESO") : QStringLiteral("D'AGUA");
    c.formato = QStringLiteral("990D000'");
    c.tamanho = 7;
    c.eliminaEspacoVazio = elimina;
    c.fixo = fixo;
    return c;
}

TEST(MontarColunaLayoutTest, cadaCombinacaoDeRegistroCampoEEspacos)
{
    // An empty esperada means that no column can be built, which is the outcome for a value field
    // whose column type is Outro.
    struct Caso {
        const char* tipoCampo;
        Tipo tipoColuna;
        bool fixo;
        bool elimina;
        std::optional<const char*> esperada;
    };
    // The fixed flag pads with RPAD to the width 7, unless trimming is asked too, in which case
    // TRIM wins and the width is not used. A fixed number is trimmed before it is padded, because
    // TO_CHAR leaves a leading blank for the sign. Constants ignore the column type, so Outro is
    // accepted for them. The alias is X plus the record order, here X3.
    const Caso casos[] = {
        {"C", Tipo::Outro, true, true, "TRIM('D''AGUA') AS X3"},
        {"C", Tipo::Numero, true, false, "RPAD('D''AGUA', 7) AS X3"},
        {"V", Tipo::Numero, true, true, "TRIM(TO_CHAR(\"PESO\", '990D000''', 'NLS_NUMERIC_CHARACTERS='',.''')) AS X3"},
        {"V", Tipo::Numero, true, false,
         "RPAD(TRIM(TO_CHAR(\"PESO\", '990D000''', 'NLS_NUMERIC_CHARACTERS='',.''')), 7) AS X3"},
        {"V", Tipo::Data, true, true, "TRIM(TO_CHAR(\"PESO\" , '990D000''')) AS X3"},
        {"V", Tipo::Data, true, false, "RPAD(TO_CHAR(\"PESO\" , '990D000'''), 7) AS X3"},
        {"V", Tipo::Texto, true, true, "TRIM(\"PESO\") AS X3"},
        {"V", Tipo::Texto, true, false, "RPAD(\"PESO\", 7) AS X3"},
        {"C", Tipo::Texto, false, true, "TRIM('D''AGUA') AS X3"},
        {"C", Tipo::Data, false, false, "'D''AGUA' AS X3"},
        {"V", Tipo::Numero, false, true, "TRIM( TO_CHAR(\"PESO\", '990D000''', 'NLS_NUMERIC_CHARACTERS='',.''')) AS X3"},
        {"V", Tipo::Numero, false, false, "TO_CHAR(\"PESO\", '990D000''', 'NLS_NUMERIC_CHARACTERS='',.''') AS X3"},
        {"V", Tipo::Data, false, true, "TRIM( TO_CHAR(\"PESO\" , '990D000''')) AS X3"},
        {"V", Tipo::Data, false, false, "TO_CHAR(\"PESO\" , '990D000''') AS X3"},
        {"V", Tipo::Texto, false, true, "TRIM(\"PESO\") AS X3"},
        {"V", Tipo::Texto, false, false, "\"PESO\" AS X3"},
        // Unicode fields are value fields whose alias says how to read them.
        {"U", Tipo::Texto, true, false, "RPAD(\"PESO\", 7) AS X3UNICODE"},
        {"U", Tipo::Numero, false, true,
         "TRIM( TO_CHAR(\"PESO\", '990D000''', 'NLS_NUMERIC_CHARACTERS='',.''')) AS X3UNICODE"},
        // Any type but V and U is constant text, a lower-case v too.
        {"v", Tipo::Numero, false, false, "'D''AGUA' AS X3"},
        {"V", Tipo::Outro, true, false, std::nullopt},
        {"U", Tipo::Outro, false, true, std::nullopt},
    };
    for (const Caso& caso : casos) {
        const CampoLayout c = campo(caso.tipoCampo, caso.fixo, caso.elimina);
        // The rows have no name of their own, so the trace lists the four inputs that identify a
        // failing one.
        SCOPED_TRACE(testing::Message() << caso.tipoCampo << " type " << int(caso.tipoColuna) << " fixo " << caso.fixo
                                        << " elimina " << caso.elimina);
        const std::optional<QString> coluna = MontarColunaLayout(c, caso.tipoColuna);
        // The expected text is turned into a QString first, so that contents are compared; nullopt
        // is checked apart because there is no text to convert.
        if (caso.esperada)
            EXPECT_EQ(coluna, QString::fromUtf8(*caso.esperada));
        else
            EXPECT_EQ(coluna, std::nullopt);
    }
}

} // namespace
