// The station's table of error codes and the printed table's statement built from it, run on the
// embedded database: the 30 printed rows in order, the printed descriptions that differ from the
// messages, the empty examples, and texts with quotes coming back whole.
#include "BancoDemo.h"
#include "ConsultasEstacao.h"
#include "TextosErro.h"

#include <stdexcept>

namespace {

using TabelaErrosTest = BancoDemo;

TEST_F(TabelaErrosTest, TabelaImpressaTemAsTrintaLinhasNaOrdem)
{
    TQuery q(kDataBase);
    q.SQL() = ConsultasEstacao::TabelaErros();
    QStringList codigos;
    QMap<QString, QStringList> linhas;
    for (q.Open(); !q.Eof(); q.Next()) {
        const QString codigo = q.FieldByName(QStringLiteral("CODIGO")).AsString();
        codigos << codigo;
        linhas[codigo] = {q.FieldByName(QStringLiteral("DESCRICAO")).AsString(), q.FieldByName(QStringLiteral("LABEL1")).AsString(),
                          q.FieldByName(QStringLiteral("LABEL2")).AsString()};
    }
    QStringList esperados;
    for (int i = 1; i <= 22; ++i)
        esperados << QStringLiteral("ERROR_%1").arg(i, 4, 10, QLatin1Char('0'));
    for (int i = 9992; i <= 9999; ++i)
        esperados << QStringLiteral("ERROR_%1").arg(i);
    EXPECT_EQ(codigos, esperados);

    EXPECT_EQ(linhas["ERROR_0010"].at(0), QStringLiteral("ERROR_0010: Não leitura de quantidade de peças"));
    EXPECT_EQ(linhas["ERROR_0010"].at(2), QStringLiteral("CCCCCCCCCSSSSSSSSSST00%12345g"));
    EXPECT_EQ(linhas["ERROR_0020"].at(0), QStringLiteral("Caixa selecionada para Coleta de Amostra."));
    EXPECT_EQ(linhas["ERROR_0021"].at(0), QStringLiteral("O.P já atingiu a quantidade de peso programada para este produto."));
    EXPECT_EQ(linhas["ERROR_9993"].at(0), QStringLiteral("Erro ao montar estrutura de leitura: Quantidade de tag's divergente"));
    EXPECT_EQ(linhas["ERROR_0001"].at(1), QStringLiteral("CB1_Balanza = 0000000000000000000000 Peso = 12345g"));
    EXPECT_EQ(linhas["ERROR_0006"].at(2), QStringLiteral("CCCCCCCCCSSSSSSSSSSTPP"));
    for (const QString& codigo : esperados) {
        const int numero = codigo.mid(6).toInt();
        const bool semExemplo = (numero >= 11 && numero <= 22) || numero >= 9992;
        EXPECT_EQ(linhas[codigo].at(1).isEmpty() && linhas[codigo].at(2).isEmpty(), semExemplo) << codigo.toStdString();
    }
}

TEST(TextosErro, MensagensVemDaTabela)
{
    EXPECT_EQ(TextosErro::ERROR_0001, QStringLiteral("ERROR_0001: Não leitura de pré-etiqueta na balança"));
    EXPECT_EQ(TextosErro::ERROR_0020, QStringLiteral("ERROR_0020: Caixa selecionada para amostra."));
    EXPECT_EQ(TextosErro::ERROR_9992, QStringLiteral("ERROR_9992: Erro na impressão da etiqueta testeira"));
    EXPECT_EQ(TextosErro::Mensagem(QStringLiteral("ERROR_0023")), QStringLiteral("ERROR_0023: Não leitura de pré-etiqueta na Aplipack"));
    EXPECT_EQ(TextosErro::ErroGeral(QStringLiteral("x")), QStringLiteral("ERROR_9999: Erro geral: x"));
    EXPECT_THROW(TextosErro::Mensagem(QStringLiteral("ERROR_0024")), std::out_of_range);
    for (const TextosErro::TCodigoErro& c : TextosErro::Codigos())
        EXPECT_TRUE(TextosErro::Mensagem(c.codigo).startsWith(c.codigo + QStringLiteral(": ")));
}

} // namespace
