// CanalArquivo: the bytes that reach the file in each encoding, a file's old contents replaced,
// and the step reported when the path cannot be opened or the device takes nothing.
#include "CanalArquivo.h"
#include "PrimeiraFalhaCanal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <ostream>
#include <vector>

namespace {

QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct CasoCodificacao {
    const char* nome;
    CodificacaoCanal codificacao;
    const char* texto; // UTF-8 in the source
    QByteArray esperado;
};

void PrintTo(const CasoCodificacao& c, std::ostream* os)
{
    *os << c.nome;
}

class CanalArquivoCodificacao : public testing::TestWithParam<CasoCodificacao> {};

// Written in two calls over a longer old file: the file holds exactly both parts.
TEST_P(CanalArquivoCodificacao, gravaOsBytesDaCodificacao)
{
    const CasoCodificacao& c = GetParam();
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("etiqueta.prn");
    {
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write(QByteArray(4096, 'x'));
    }

    CanalArquivo canal(caminho, c.codificacao);
    canal.abrir();
    canal.escrever(QStringLiteral("^XA"));
    canal.escrever(QString::fromUtf8(c.texto));
    canal.fechar();

    EXPECT_EQ(conteudo(caminho), QByteArray("^XA") + c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CanalArquivoCodificacao,
    testing::ValuesIn(std::vector<CasoCodificacao>{
        {"utf8", CodificacaoCanal::Utf8, "Lingui\xC3\xA7" "a ã", QByteArray("Lingui\xC3\xA7" "a \xC3\xA3")},
        {"ansiLatin1", CodificacaoCanal::Ansi, "Lingui\xC3\xA7" "a ã", QByteArray("Lingui\xE7" "a \xE3")},
        {"ansiWindows1252", CodificacaoCanal::Ansi, "5 \xE2\x82\xAC/kg", QByteArray("5 \x80/kg")},
        // A character beyond 16 bits is one character: one '?', not one per UTF-16 half.
        {"ansiForaDoPlanoBasicoUmaInterrogacao", CodificacaoCanal::Ansi, "a\xF0\x9F\x90\x96" "b", QByteArray("a?b")},
        {"utf8ForaDoPlanoBasico", CodificacaoCanal::Utf8, "a\xF0\x9F\x90\x96" "b",
         QByteArray("a\xF0\x9F\x90\x96" "b")},
    }),
    [](const testing::TestParamInfo<CasoCodificacao>& i) { return std::string(i.param.nome); });

struct CasoAbertura {
    const char* nome;
    // Relative to a fresh temporary folder.
    const char* caminho;
};

void PrintTo(const CasoAbertura& c, std::ostream* os)
{
    *os << c.nome;
}

class CanalArquivoAbertura : public testing::TestWithParam<CasoAbertura> {};

TEST_P(CanalArquivoAbertura, falhaNaAbertura)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("pasta")));
    CanalArquivo canal(pasta.filePath(QString::fromUtf8(GetParam().caminho)), CodificacaoCanal::Ansi);

    try {
        canal.abrir();
        FAIL() << "abriu";
    } catch (const EFalhaCanal& e) {
        EXPECT_EQ(e.etapa(), EtapaCanal::Abertura) << e.detalhe().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, CanalArquivoAbertura,
                         testing::ValuesIn(std::vector<CasoAbertura>{
                             {"pastaInexistente", "nao-existe/etiqueta.prn"},
                             {"umaPasta", "pasta"},
                         }),
                         [](const testing::TestParamInfo<CasoAbertura>& i) { return std::string(i.param.nome); });

// /dev/full opens and takes nothing: a small label fails when flushed on fechar, a large one
// already in escrever. Either way the failure is reported, in one of those two steps.
class CanalArquivoDispositivoCheio : public testing::TestWithParam<qsizetype> {};

TEST_P(CanalArquivoDispositivoCheio, falhaNaEscritaOuNoFechamento)
{
    CanalArquivo canal(QStringLiteral("/dev/full"), CodificacaoCanal::Ansi);
    canal.abrir();

    const std::optional<EtapaCanal> etapa = primeiraFalha(canal, QString(GetParam(), u'A'), true);

    ASSERT_TRUE(etapa.has_value()) << "nenhuma etapa falhou";
    EXPECT_TRUE(*etapa == EtapaCanal::Escrita || *etapa == EtapaCanal::Fechamento);
}

INSTANTIATE_TEST_SUITE_P(Tamanhos, CanalArquivoDispositivoCheio, testing::Values(qsizetype{100}, qsizetype{1} << 20),
                         [](const testing::TestParamInfo<qsizetype>& c) { return std::to_string(c.param) + "_caracteres"; });

} // namespace
