// The variant: the kind each value carries and how each kind converts, including the failures.
#include "ConfiguracaoFormatoTeste.h"
#include "EConvertError.h"
#include "Variant.h"

#include <gtest/gtest.h>

namespace {

TEST(TVariant, tipoSegueOValorDado)
{
    // Empty (never assigned) and null are separate kinds, and they convert differently: the first
    // reads as zero, the second refuses to be a number.
    EXPECT_EQ(TVariant().type(), TVarType::Empty);
    EXPECT_EQ(TVariant::null().type(), TVarType::Null);
    EXPECT_EQ(TVariant(9).type(), TVarType::Integer);
    EXPECT_EQ(TVariant(qint64(9)).type(), TVarType::Int64);
    EXPECT_EQ(TVariant(1234.5).type(), TVarType::Double);
    EXPECT_EQ(TVariant(true).type(), TVarType::Boolean);
    // C++ prefers turning a char pointer into bool over a class conversion such as QString, so
    // without an overload of its own a literal would become a Boolean.
    EXPECT_EQ(TVariant("texto").type(), TVarType::UString) << "a literal is a text, not a Boolean";
    EXPECT_EQ(TVariant::date(45000).type(), TVarType::Date);
    EXPECT_NE(TVariant(45000.0), TVariant::date(45000)) << "same number, another kind";
}

TEST(TVariant, conversoes)
{
    ConfiguracaoFormatoTeste formato(u',', u'.');
    EXPECT_EQ(TVariant(1234.5).toString(), QStringLiteral("1234,5"));
    // 0.1f widened to double is about 0.100000001490116; the single kind must show its own shorter
    // digits.
    EXPECT_EQ(TVariant::single(0.1f).toString(), QStringLiteral("0,1"));
    // Currency keeps four decimals, so 2.00005 becomes 2,0001.
    EXPECT_EQ(TVariant::currency(2.00005).toString(), QStringLiteral("2,0001"));
    EXPECT_EQ(TVariant::date(encodeDateTime(QDate(2026, 3, 5), QTime(6, 30))).toString(),
              QStringLiteral("05/03/2026 06:30:00"));
    EXPECT_EQ(TVariant(false).toString(), QStringLiteral("False"));
    // The literal is split because a hex escape takes every hex digit that follows: "\xC7A" would
    // be read as one number too big for a char.
    EXPECT_EQ(TVariant::ansiString("\xC7"
                                   "A")
                  .toString(),
              QStringLiteral("ÇA"))
        << "8-bit strings are Latin-1";
    EXPECT_EQ(TVariant::null().toString(), QString());
    // The largest 64-bit value has 20 digits, more than a double can hold, so its text cannot go
    // through one.
    EXPECT_EQ(TVariant::uint64(18446744073709551615ULL).toString(), QStringLiteral("18446744073709551615"));

    EXPECT_EQ(TVariant(QStringLiteral("12,5")).toDouble(), 12.5);
    // True counts as -1, not 1; code that adds up Booleans has to allow for this.
    EXPECT_EQ(TVariant(true).toDouble(), -1);
    EXPECT_EQ(TVariant().toDouble(), 0) << "never assigned reads as zero";
    EXPECT_EQ(TVariant(2.5).toInt(), 2) << "half to even";
    EXPECT_EQ(TVariant(3.5).toInt(), 4);
    EXPECT_EQ(TVariant(-2.5).toInt(), -2);
    EXPECT_EQ(TVariant::date(45000.75).toDateTime(), 45000.75);
}

TEST(TVariant, conversoesImpossiveisFalham)
{
    EXPECT_THROW(TVariant::null().toDouble(), EConvertError) << "a null is no number";
    EXPECT_THROW(TVariant::null().toDateTime(), EConvertError);
    EXPECT_THROW(TVariant(QStringLiteral("abc")).toDouble(), EConvertError);
    EXPECT_THROW(TVariant(QStringLiteral("05/03/2026")).toDateTime(), EConvertError);
    // 3e9 is above 2147483647, the largest 32-bit int, and must fail, not wrap round.
    EXPECT_THROW(TVariant(3e9).toInt(), EConvertError);
    EXPECT_THROW(TVariant::array({TVariant(1)}).toString(), EConvertError);
    // Checks only the wording. That the conversion throws is established by the first expectation
    // of this test, as nothing here would fail without an exception.
    try {
        TVariant::null().toDouble();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Não foi possível converter um variante do tipo (Null) no tipo (Double)"));
    }
}

TEST(TVariant, porReferenciaLeOValorAtualDoAlvo)
{
    // The target is shared, so the reference and the test work on the same variant.
    auto alvo = std::make_shared<TVariant>(1.5);
    const TVariant referencia = TVariant::byRef(alvo);
    EXPECT_EQ(referencia.type(), TVarType::ByRef);
    *alvo = TVariant(QStringLiteral("7"));
    // The value is looked up at each conversion: the target held 1.5 when the reference was made,
    // and now the text "7" is read and converted to 7.
    EXPECT_EQ(referencia.toDouble(), 7);
    EXPECT_EQ(referencia.target(), TVariant(QStringLiteral("7")));
}

} // namespace
