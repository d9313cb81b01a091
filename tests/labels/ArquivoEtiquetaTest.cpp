/*
 * Checks how a label becomes a printer file in three steps: columns are joined into lines, a free
 * file name is found, and the lines are written to it. The joining is tested on plain lists. The
 * naming tests use a temporary folder and a false clock that moves one second per reading, so each
 * time-stamped name is known in advance and the readings can be counted. The writing tests compare
 * exact bytes and check the error raised when the folder cannot be made.
 */
#include "ArquivoEtiqueta.h"

#include "EImpressora.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ArquivoEtiquetaTest, colunasDeUmRegistroFormamUmaLinha)
{
    struct Caso {
        const char* descricao;
        std::vector<ColunaEtiqueta> colunas;
        QStringList linhas;
    };
    // A column is compared with the one just before it: X1, X1_1 and X1_2 share the key X1 and
    // join, while an X1 that returns after X2 opens a new line. Trimming follows the joining, so "
    // \t^FD", "AB   " and "CD  \r\n" become "^FDAB   CD" with the inner blanks kept. A record left
    // with nothing, like "\x01  ", still gives an empty line.
    const Caso casos[] = {
        {"no column, no line", {}, {}},
        {"repeated aliases of one record join",
         {{"X1", "^XA"}, {"X1", "^FO10,10"}, {"X2", "12,500"}},
         {"^XA^FO10,10", "12,500"}},
        {"numbered repeats belong to the name before the underscore",
         {{"X1", "a"}, {"X1_1", "b"}, {"X1_2", "c"}, {"X2", "d"}, {"X2_1", "e"}},
         {"abc", "de"}},
        {"a record coming back later is a new line", {{"X1", "a"}, {"X2", "b"}, {"X1", "c"}}, {"a", "b", "c"}},
        {"blanks and control characters go at both ends, not inside",
         {{"X1", " \t^FD"}, {"X1", "AB   "}, {"X1", "CD  \r\n"}, {"X2", "\x01  "}},
         {"^FDAB   CD", ""}},
        {"a Unicode column is its own record", {{"X1", "a"}, {"X1UNICODE", "b"}}, {"a", "b"}},
        {"a name without digits is a key like any other", {{"LINHA", ""}}, {""}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        EXPECT_EQ(LinhasDaEtiqueta(caso.colunas), caso.linhas);
    }
}

class NomeArquivoEtiquetaTest : public ::testing::Test {
protected:
    // Ends in a slash because file names are simply appended to it. The folder itself is missing
    // until criar makes it.
    QString pasta() const { return QDir(dir.path()).filePath(QStringLiteral("ORBIS/")); }

    // Makes an empty file, since for a name to be taken it is enough that the file exists.
    void criar(const QString& nome)
    {
        QDir().mkpath(pasta());
        QFile arquivo(pasta() + nome);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    }

    // Each reading one second after the one before, from 15/12/2026 09:05:07.
    std::function<QDateTime()> relogio()
    {
        // Returns the count before raising it, so the first reading is the start time itself. The
        // function holds the fixture's address and must not outlive the test.
        return [this] { return inicio.addSecs(leituras++); };
    }

    QTemporaryDir dir;
    const QDateTime inicio{QDate(2026, 12, 15), QTime(9, 5, 7)};
    // Serves as the clock's position and as the number of readings made.
    int leituras = 0;
};

TEST_F(NomeArquivoEtiquetaTest, oNumeroDaCaixaEnquantoNaoHaArquivoDesseNome)
{
    EXPECT_EQ(NomeArquivoEtiqueta(pasta(), QStringLiteral("123"), relogio()), pasta() + QStringLiteral("etiqueta_123"));
    EXPECT_EQ(leituras, 0) << "the clock is read only for a name that is taken";
}

TEST_F(NomeArquivoEtiquetaTest, comArquivoDeixadoOHorarioLidoACadaTentativa)
{
    criar(QStringLiteral("etiqueta_123"));
    // The stamp follows the number with no separator, as day, month and two-digit year, then the
    // time: 123 and 151226 give "123151226_09_05_07".
    EXPECT_EQ(NomeArquivoEtiqueta(pasta(), QStringLiteral("123"), relogio()),
              pasta() + QStringLiteral("etiqueta_123151226_09_05_07"));

    // The clock has already been read once and goes on from there: 08 and 09 are taken, so the
    // third reading, 10, gives the name.
    criar(QStringLiteral("etiqueta_123151226_09_05_08"));
    criar(QStringLiteral("etiqueta_123151226_09_05_09"));
    EXPECT_EQ(NomeArquivoEtiqueta(pasta(), QStringLiteral("123"), relogio()),
              pasta() + QStringLiteral("etiqueta_123151226_09_05_10"));
}

TEST_F(NomeArquivoEtiquetaTest, onzeNomesComHorarioOcupadosNaoDaoNome)
{
    criar(QStringLiteral("etiqueta_7"));
    // Takes the ten names from second 07 to second 16, which leaves 17 for the eleventh attempt.
    for (int s = 7; s < 17; ++s)
        criar(QStringLiteral("etiqueta_7151226_09_05_%1").arg(s, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(NomeArquivoEtiqueta(pasta(), QStringLiteral("7"), relogio()),
              pasta() + QStringLiteral("etiqueta_7151226_09_05_17"))
        << "the eleventh time-stamped name is still tried";

    // Puts the clock back to 07. With 17 now taken as well, all eleven attempts fail and no
    // twelfth reading is made.
    leituras = 0;
    criar(QStringLiteral("etiqueta_7151226_09_05_17"));
    EXPECT_EQ(NomeArquivoEtiqueta(pasta(), QStringLiteral("7"), relogio()), std::nullopt);
    EXPECT_EQ(leituras, 11);
}

TEST(GravarArquivoEtiquetaTest, latin1ComCrLfEmPastaCriada)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("ORBIS/etiqueta_1"));
    // The ORBIS folder does not exist yet, so writing has to create it. The empty string in the
    // middle must remain as a blank line.
    GravarArquivoEtiqueta(caminho, {QStringLiteral("^FDAçúcar"), QString(), QStringLiteral("^XZ")});
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The literal is split after \xfa because the following "ca" are hexadecimal digits and would
    // be read as part of the escape.
    EXPECT_EQ(arquivo.readAll(), QByteArray("^FDA\xe7\xfa" "car\r\n\r\n^XZ\r\n"));

    GravarArquivoEtiqueta(caminho, {QStringLiteral("^XA")});
    // Rewinds the handle opened before the second write, so the test also relies on the file being
    // rewritten in place and not swapped for a new one.
    arquivo.seek(0);
    EXPECT_EQ(arquivo.readAll(), QByteArray("^XA\r\n")) << "an existing file is replaced";
}

TEST(GravarArquivoEtiquetaTest, pastaQueNaoSePodeCriarNomeiaOArquivo)
{
    QTemporaryDir dir;
    // A plain file takes the name the folder needs, so creating the folder fails whatever rights
    // the test user has.
    QFile bloqueio(dir.filePath(QStringLiteral("ORBIS")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    const QString caminho = dir.filePath(QStringLiteral("ORBIS/etiqueta_1"));
    try {
        GravarArquivoEtiqueta(caminho, {QStringLiteral("^XA")});
        ADD_FAILURE() << "no error";
    } catch (const EImpressora& erro) {
        EXPECT_EQ(erro.message(), QStringLiteral("Problemas ao gravar o arquivo de impressão \"") + caminho +
                                      QStringLiteral("\"!"));
    }
}

} // namespace
