// The statements of the search windows: the caller's statement wrapped with its two markers, a
// search and a sort replacing what they replaced before, the comparison of each operator with the
// value always bound, column names written only quoted and only when the result has them, and the
// first window's rewrite of the caller's own ordering.
#include "CondicaoPesquisa.h"
#include "ConsultaMarcada.h"
#include "EDatabaseError.h"
#include "OrdenacaoPorTitulo.h"

#include <gtest/gtest.h>

namespace {

using namespace ConsultaMarcada;

TEST(ConsultaMarcada, envolveComAsMarcasEOrdemInicial)
{
    EXPECT_EQ(Envolver(QStringLiteral("select 1 from dual")),
              (QStringList{"SELECT * FROM (", "select 1 from dual", ")", kMarcaWhere, kMarcaOrderBy}));
    EXPECT_EQ(Envolver(QStringLiteral("select 1 from dual"), QStringLiteral("  NOME ")).last(),
              QStringLiteral("ORDER BY \"NOME\""));
    EXPECT_EQ(EnvolverComAlias(QStringLiteral("select 1 from dual")),
              (QStringList{"SELECT T.*  FROM (", "select 1 from dual", ") T ", kMarcaWhere, kMarcaOrderBy}));
}

TEST(ConsultaMarcada, pesquisaEOrdemSubstituemAsAnteriores)
{
    QStringList linhas = Envolver(QStringLiteral("select a, b from t"), QStringLiteral("A"));
    SubstituirFiltro(linhas, QStringLiteral("WHERE \"A\" = :ValorPesquisa"));
    SubstituirFiltro(linhas, QStringLiteral("WHERE \"B\" LIKE :ValorPesquisa"));
    SubstituirOrdem(linhas, QStringLiteral("\"B\""));
    SubstituirOrdem(linhas, QStringLiteral("\"A\""));
    EXPECT_EQ(linhas, (QStringList{"SELECT * FROM (", "select a, b from t", ")", kMarcaWhere,
                                   "WHERE \"B\" LIKE :ValorPesquisa", kMarcaOrderBy, "ORDER BY \"A\""}));
}

TEST(ConsultaMarcada, soColunaDoResultadoEntraNaInstrucaoEntreAspas)
{
    const QStringList colunas{"CODIGO", "Descrição \"longa\""};
    EXPECT_EQ(ColunaCitada(QStringLiteral("CODIGO"), colunas), QStringLiteral("\"CODIGO\""));
    EXPECT_EQ(ColunaCitada(QStringLiteral("Descrição \"longa\""), colunas), QStringLiteral("\"Descrição \"\"longa\"\"\""));
    for (const QString& intrusa : {QStringLiteral("codigo"), QStringLiteral("CODIGO\" FROM DUAL --"), QString()})
        EXPECT_THROW(ColunaCitada(intrusa, colunas), EDatabaseError) << intrusa.toStdString();
}

TEST(CondicaoPesquisa, cadaOperadorComOValorVinculado)
{
    struct Caso {
        QString operador;
        QString comparacao;
        QString valor;
    };
    const std::vector<Caso> casos{
        {"Contendo", "LIKE :ValorPesquisa", "%d'água%"}, {"Iniciado", "LIKE :ValorPesquisa", "d'água%"},
        {"Finalizado", "LIKE :ValorPesquisa", "%d'água"}, {"=", "= :ValorPesquisa", "d'água"},
        {"<", "< :ValorPesquisa", "d'água"},              {"<=", "<= :ValorPesquisa", "d'água"},
        {">", "> :ValorPesquisa", "d'água"},              {">=", ">= :ValorPesquisa", "d'água"},
        {"<>", "<> :ValorPesquisa", "d'água"},
    };
    for (const Caso& caso : casos) {
        const TPredicado predicado = Predicado(caso.operador, QStringLiteral("  d'água "));
        EXPECT_EQ(predicado.comparacao, caso.comparacao) << caso.operador.toStdString();
        EXPECT_EQ(predicado.valor, caso.valor) << caso.operador.toStdString();
    }
    EXPECT_EQ(kOperadoresPesquisa2.size(), kOperadoresPesquisa5.size());
    for (const QString& operador : kOperadoresPesquisa5)
        EXPECT_NO_THROW(Predicado(operador, QStringLiteral("x")));
    EXPECT_THROW(Predicado(QStringLiteral("= 1 OR 1 ="), QStringLiteral("x")), std::invalid_argument);
}

TEST(CondicaoPesquisa, caixaDasLetrasNosDoisLados)
{
    struct Caso {
        TCaixaPesquisa caixa;
        QString linha;
        QString valor;
    };
    const std::vector<Caso> casos{
        {TCaixaPesquisa::Maiusculas, "WHERE UPPER(\"DESCRICAO\") = :ValorPesquisa", "SÃO JOÃO"},
        {TCaixaPesquisa::Minusculas, "WHERE LOWER(\"DESCRICAO\") = :ValorPesquisa", "são joão"},
        {TCaixaPesquisa::Identico, "WHERE \"DESCRICAO\" = :ValorPesquisa", "São João"},
    };
    for (const Caso& caso : casos) {
        const TCondicaoPesquisa condicao =
            CondicaoPesquisa(QStringLiteral("\"DESCRICAO\""), caso.caixa, QStringLiteral("="), QStringLiteral("São João"));
        EXPECT_EQ(condicao.linha, caso.linha);
        EXPECT_EQ(condicao.valor, caso.valor);
    }
}

TEST(OrdenacaoPorTitulo, alternaAscendenteEDescendenteMantendoACondicao)
{
    const QString inicial = QStringLiteral("select codigo, nome from t\nwhere nome like :WordSearch\norder by codigo\n");
    const QString primeira = OrdenacaoPorTitulo(inicial, QStringLiteral("\"NOME\""));
    EXPECT_EQ(primeira, QStringLiteral("select codigo, nome from t\n where nome like :WordSearch order by \"NOME\" ASC /* ORDER ASC */"));
    const QString segunda = OrdenacaoPorTitulo(primeira + u'\n', QStringLiteral("\"NOME\""));
    // The blank before the old condition stays in the part before it.
    EXPECT_EQ(segunda, QStringLiteral("select codigo, nome from t\n  where nome like :WordSearch order by \"NOME\" DESC /* ORDER DESC */"));
    EXPECT_TRUE(OrdenacaoPorTitulo(segunda + u'\n', QStringLiteral("\"NOME\"")).endsWith(" order by \"NOME\" ASC /* ORDER ASC */"));
    EXPECT_TRUE(OrdenacaoPorTitulo(segunda + u'\n', QStringLiteral("\"CODIGO\"")).endsWith(" order by \"CODIGO\" ASC /* ORDER ASC */"));
}

TEST(OrdenacaoPorTitulo, semCondicaoOuSemOrdem)
{
    struct Caso {
        QString texto;
        QString esperado;
    };
    const std::vector<Caso> casos{
        {"select * from t\n", "select * from t\n order by \"A\" ASC /* ORDER ASC */"},
        {"select * from t where a > 1\n", "select * from t  where a > 1 order by \"A\" ASC /* ORDER ASC */"},
        {"select * from t order by b\n", "select * from t  order by \"A\" ASC /* ORDER ASC */"},
        // Already ordered by exactly that column: the ordering goes.
        {"select * from t order by \"A\"\n", "select * from t "},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(OrdenacaoPorTitulo(caso.texto, QStringLiteral("\"A\"")), caso.esperado) << caso.texto.toStdString();
}

} // namespace
