// Aplipack controller messages into reading strings: the controller's example, weights read with
// either decimal separator of the station, repeated zeros, short and non-numeric messages.
#include "EConvertError.h"
#include "MensagemAplipack.h"
#include "SeparadorDecimalTeste.h"

#include <gtest/gtest.h>

namespace {

TEST(MensagemAplipack, ExemploDoControlador)
{
    // The controller writes the weight with a point, so 12.34 has to convert whether the station
    // uses a comma or a point.
    for (const QChar separador : {QChar(u','), QChar(u'.')}) {
        SeparadorDecimalTeste decimal(separador);
        // ABC1234 is the identifier. Of the nine digits after "#", 012345 is padded to 000012345
        // and 007 is kept as it is. The number passed in, 987, is padded to ten digits, and 12.34
        // becomes 12340g.
        const TMensagemAplipack m = LerMensagemAplipack(QStringLiteral("X1ABC1234#012345007 12.34"));
        EXPECT_EQ(m.idAlfanumerico, QStringLiteral("ABC1234"));
        EXPECT_FALSE(m.naoLido);
        EXPECT_FALSE(SemPreEtiqueta(m));
        EXPECT_EQ(StringLeituraAplipack(m, 987), QStringLiteral("000012345") + QStringLiteral("0000000987")
                                                     + QStringLiteral("R1") + QStringLiteral("007") + QStringLiteral("%")
                                                     + QStringLiteral("12340g"));
    }
}

TEST(MensagemAplipack, CasosDeMensagem)
{
    SeparadorDecimalTeste decimal(u',');
    struct Caso {
        const char* mensagem;
        bool naoLido;
        bool semPreEtiqueta;
        // When set, it is the full string for the number 1, which appears in it as 0000000001.
        const char* leitura; // nullptr: the message does not convert
    };
    // An identifier of zeros or spaces only sets semPreEtiqueta, yet the message still converts.
    // "NO LEIDO" sets naoLido both alone and after "#". A short message, a stray letter in the
    // digits or a bad weight sets neither flag and shows up only on conversion. The empty message
    // counts as having no pre-label, not as unread.
    const Caso casos[] = {
        {"X1ABC1234#012345012 8.5", false, false, "0000123450000000001R1012%8500g"},
        {"X10000000#012345007 12.34", false, true, "0000123450000000001R1007%12340g"},
        {"X1       #012345007 12.34", false, true, "0000123450000000001R1007%12340g"},
        {"NO LEIDO", true, false, nullptr},
        {"X1ABC1234#NO LEIDO", true, false, nullptr},
        {"X1ABC1234#0123", false, false, nullptr},
        {"X1ABC1234#012345007 12,3x", false, false, nullptr},
        {"X1ABC1234#01A345007 12.34", false, false, nullptr},
        {"", false, true, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Parsing must accept all of these messages without throwing; the error is due only when
        // the reading string is built.
        const TMensagemAplipack m = LerMensagemAplipack(QString::fromLatin1(c.mensagem));
        EXPECT_EQ(m.naoLido, c.naoLido);
        EXPECT_EQ(SemPreEtiqueta(m), c.semPreEtiqueta);
        if (c.leitura)
            EXPECT_EQ(StringLeituraAplipack(m, 1), QString::fromLatin1(c.leitura));
        else
            EXPECT_THROW(StringLeituraAplipack(m, 1), EConvertError);
    }
}

} // namespace
