// Day counts and their calendar dates, and dates as text by the formats the station, the log
// files and the labels use.
#include "ConfiguracaoFormatoTeste.h"
#include "DateFormat.h"
#include "DateTime.h"
#include "EConvertError.h"

#include <gtest/gtest.h>

namespace {

// Checks the split of a day count into date and time, and the way back where the count survives
// it.
TEST(TDateTime, contagemDeDiasEDataDoCalendario)
{
    struct Caso {
        const char* nome;
        TDateTime valor;
        QDate data;
        QTime hora;
        bool reversivel; // the date and time encode back to the same count
    };
    // For -1.25 the whole part -1 gives the day before day zero, and the fraction counts forward
    // as 0.25, so 06:00. The count 45000.9999999999 lies about 0.009 ms before midnight, so it
    // rounds to the next day; encoding that gives 45001, which is why the case is not reversible.
    const Caso casos[] = {
        {"dia zero", 0, QDate(1899, 12, 30), QTime(0, 0), true},
        {"meio-dia", 45000.5, QDate(2023, 3, 15), QTime(12, 0), true},
        {"antes do dia zero a hora e o valor absoluto da fracao", -1.25, QDate(1899, 12, 29), QTime(6, 0), true},
        {"perto da meia-noite arredonda para o dia seguinte", 45000.9999999999, QDate(2023, 3, 16), QTime(0, 0), false},
        {"milissegundos", 45000 + (3600 * 1000 + 45) / 86400000.0, QDate(2023, 3, 15), QTime(1, 0, 0, 45), true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto [data, hora] = decodeDateTime(caso.valor);
        EXPECT_EQ(data, caso.data);
        EXPECT_EQ(hora, caso.hora);
        if (caso.reversivel) {
            // Compared with a tolerance of a few units in the last place, since a fraction such as
            // the milliseconds case has no exact binary form.
            EXPECT_DOUBLE_EQ(encodeDateTime(caso.data, caso.hora), caso.valor);
        }
    }
    const QDateTime local(QDate(2026, 7, 1), QTime(8, 30));
    EXPECT_EQ(toQDateTime(toTDateTime(local)), local);
}

TEST(TDateTime, foraDoCalendarioFalha)
{
    // Counted from 1899, 3e6 days lands past the year 9999 and -7e5 days before the year 1; the
    // NaN is no day at all.
    for (double valor : {3e6, -7e5, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(valor);
        EXPECT_THROW(decodeDateTime(valor), EConvertError);
        // Formatting must fail in the same way as decoding, not return some text for a date that
        // does not exist.
        EXPECT_THROW(formatDateTime(QStringLiteral("dd"), valor), EConvertError);
    }
}

TEST(FormatDateTime, formatosDoSistema)
{
    // Must live until the end of the test: "c", "ddddd" and "tt" take their layout from these
    // process settings.
    ConfiguracaoFormatoTeste formato;
    // Day, month, minute and second have one digit, so padded and unpadded forms give different
    // texts.
    const TDateTime tarde = encodeDateTime(QDate(2026, 3, 5), QTime(14, 7, 9, 45));
    const TDateTime meiaNoite = encodeDateTime(QDate(2026, 3, 5));
    struct Caso {
        const char* formato;
        TDateTime valor;
        const char* esperado;
    };
    // The meaning of "mm" depends on what comes before it: after an hour it is minutes, otherwise
    // the month. In "mm/yyyy hh:mm dd mm" the three read 03, 07 and again 03. "c" leaves the time
    // out at midnight, and a letter that is no format code, like the "x", passes unchanged.
    const Caso casos[] = {
        {"dd/mm/yyyy hh:nn:ss", tarde, "05/03/2026 14:07:09"},
        {"dd/mm/yyyy hh:mm:ss", tarde, "05/03/2026 14:07:09"},
        {"ddmmyyyy_hhmmss", tarde, "05032026_140709"},
        {"DDMMYY_HH_NN_SS", tarde, "050326_14_07_09"},
        {"d/m/yy h:n:s", tarde, "5/3/26 14:7:9"},
        {"hh:nn:ss.zzz", tarde, "14:07:09.045"},
        {"mm/yyyy hh:mm dd mm", tarde, "03/2026 14:07 05 03"},
        {"h:nn am/pm", tarde, "2:07 pm"},
        {"h:nn AM/PM", meiaNoite, "12:00 AM"},
        {"hh a/p", tarde, "02 p"},
        {"'Data:' dd \"de\" mm", tarde, "Data: 05 de 03"},
        {"c", tarde, "05/03/2026 14:07:09"},
        {"c", meiaNoite, "05/03/2026"},
        {"ddddd", tarde, "05/03/2026"},
        {"tt", tarde, "14:07:09"},
        {"t", tarde, "14:07"},
        {"dd-mm-yyyy x", tarde, "05-03-2026 x"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.formato);
        EXPECT_EQ(formatDateTime(QString::fromLatin1(caso.formato), caso.valor), QString::fromLatin1(caso.esperado));
    }
}

TEST(FormatDateTime, semFormatoUsaDataCurtaEHoraLonga)
{
    // A twelve-hour long time makes it visible that dateTimeToStr follows the setting: 14:07:09
    // comes out as 2:07:09 PM.
    ConfiguracaoFormatoTeste formato(u',', u'.', QStringLiteral("h:nn:ss AM/PM"));
    EXPECT_EQ(dateTimeToStr(encodeDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))),
              QStringLiteral("05/03/2026 2:07:09 PM"));
    EXPECT_EQ(dateTimeToStr(-1.25), QStringLiteral("29/12/1899 6:00:00 AM"));
    // The time of 14:07 must not show in a date-only text.
    EXPECT_EQ(dateToStr(encodeDateTime(QDate(2026, 3, 5), QTime(14, 7))), QStringLiteral("05/03/2026"));
}

} // namespace
