// Query objects on the shared connection: statement lines, named parameters and how they bind,
// fields by name, an empty result against a null value, rows read as they are reached, edits
// that stay on the client, and failures in the server's words.
#include "ConexaoTeste.h"
#include "DatabaseRegistry.h"
#include "SqlParams.h"
#include "TQuery.h"

namespace {

class TQueryTest : public ConexaoTeste {
protected:
    void SetUp() override
    {
        ConexaoTeste::SetUp();
        sessaoHost->execute("create table orbis_pcp.caixa (id number primary key, descricao varchar2(40), "
                            "peso number(15,3), data_producao date, codigo varchar2(10))");
        sessaoHost->execute("insert into orbis_pcp.caixa values (1, 'Caixa A', 12.5, sysdate, '7')");
        sessaoHost->execute("insert into orbis_pcp.caixa values (2, null, null, null, '8')");
        sessaoHost->execute("insert into orbis_pcp.caixa values (3, 'Caixa C', 3, null, 'x')");
        comandos.limpar();
    }

    void consultar(TQuery& query, std::initializer_list<QString> linhas)
    {
        query.SQL() = QStringList(linhas);
        query.Open();
    }
};

TEST(SqlParams, nomesNaOrdemDaPrimeiraAparicao)
{
    struct Caso {
        const char* nome;
        const char* sql;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"ordem e repeticao sem caixa",
         "select * from t where a = :Empresa and b = :chave or c = :EMPRESA",
         {"Empresa", "chave"}},
        {"posicional", "SELECT X FROM T WHERE Y = :1", {"1"}},
        {"texto entre aspas", "select ':nao' || to_char(d, 'hh24:mi') from t where a = :sim", {"sim"}},
        {"nome entre aspas duplas", "select 1 \"a:b\" from t where c = :c", {"c"}},
        {"comentarios", "select 1 -- :linha\nfrom t /* :bloco */ where x = :x", {"x"}},
        {"atribuicao de bloco", "begin v := :valor; end;", {"valor"}},
        {"nomes com cifrao, cerquilha e acento", "select :a$b, :c#d, :preço from dual", {"a$b", "c#d", "preço"}},
        {"dois pontos sozinhos", "select 1 from t where a : b", {}},
        {"texto nao terminado", "select ':a from t", {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(sqlParamNames(QString::fromUtf8(caso.sql)), caso.esperados);
    }
}

TEST_F(TQueryTest, parametroCasaSemDistinguirMaiusculas)
{
    for (const char* escrito : {":ID_LAYOUT_EXP", ":id_layout_exp"}) {
        SCOPED_TRACE(escrito);
        TQuery query(QStringLiteral("data_base"));
        query.SQL()
            << QStringLiteral("select descricao from orbis_pcp.caixa where id = %1").arg(QLatin1StringView(escrito));
        query.ParamByName(QStringLiteral("ID_LAYOUT_EXP")).setAsFloat(1);
        query.ParamByName(QStringLiteral("id_layout_exp")).setAsFloat(3);
        ASSERT_EQ(query.Params().size(), 1u);
        query.Open();
        EXPECT_EQ(query.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Caixa C"));
    }
    TQuery query(kDataBase);
    query.SQL() << QStringLiteral("select 1 from dual where 1 = :a");
    EXPECT_EQ(mensagemDe([&] { query.ParamByName(QStringLiteral("b")); }),
              QStringLiteral("Parâmetro 'b' não encontrado"));
}

TEST_F(TQueryTest, linhasSaoUnidasPorQuebraEComentarioEMarcador)
{
    TQuery query(kDataBase);
    query.SQL() << QStringLiteral("/*ROTINASBALANCA*/") << QStringLiteral("select count(*) QTD")
                << QStringLiteral("  from orbis_pcp.caixa -- todas") << QStringLiteral(" where id > :1");
    query.ParamByName(QStringLiteral("1")).setAsFloat(1);
    query.Open();
    EXPECT_EQ(query.FieldByName(QStringLiteral("qtd")).AsInteger(), 2);
    EXPECT_EQ(
        comandos.entradas().back().sql,
        QStringLiteral("/*ROTINASBALANCA*/\nselect count(*) QTD\n  from orbis_pcp.caixa -- todas\n where id > :1"));
}

TEST_F(TQueryTest, parametroSemValorERecusadoPeloServidor)
{
    TQuery query(kDataBase);
    query.SQL() << QStringLiteral("select 1 from dual where 1 = :a");
    EXPECT_TRUE(mensagemDe([&] { query.Open(); }).startsWith(QStringLiteral("ORA-01008")));
    EXPECT_FALSE(query.Active());
}

TEST_F(TQueryTest, cadaSetterEnviaSeuTipo)
{
    const TDateTime producao = encodeDateTime(QDate(2026, 3, 5), QTime(6, 30));
    TQuery insercao(kDataBase);
    insercao.SQL() << QStringLiteral("insert into orbis_pcp.caixa (id, descricao, peso, data_producao, codigo)")
                   << QStringLiteral("values (:id, :descricao, :peso, :data, :codigo)");
    insercao.ParamByName(QStringLiteral("id")).setAsInteger(10);
    insercao.ParamByName(QStringLiteral("descricao")).setAsString(QStringLiteral("Coxão mole"));
    insercao.ParamByName(QStringLiteral("peso")).setAsFloat(21.375);
    insercao.ParamByName(QStringLiteral("data")).setAsDateTime(producao);
    insercao.ParamByName(QStringLiteral("codigo")).Clear();
    insercao.ExecSQL();
    EXPECT_EQ(insercao.RowsAffected(), 1);

    const TStatementLogEntry enviado = comandos.entradas().back();
    EXPECT_EQ(enviado.sql, QStringLiteral("insert into orbis_pcp.caixa (id, descricao, peso, data_producao, codigo)\n"
                                          "values (:id, :descricao, :peso, :data, :codigo)"));
    const TBoundParams esperados = {{"id", TVariant(10)},
                                    {"descricao", TVariant(QStringLiteral("Coxão mole"))},
                                    {"peso", TVariant(21.375)},
                                    {"data", TVariant::date(producao)},
                                    {"codigo", TVariant::null()}};
    EXPECT_EQ(enviado.params, esperados);

    TQuery leitura(kDataBase);
    consultar(leitura,
              {QStringLiteral("select id, descricao, peso, data_producao, codigo from orbis_pcp.caixa where id = 10")});
    EXPECT_EQ(leitura.FieldByName(QStringLiteral("ID")).AsVariant(), TVariant(10.0)) << "numbers come back as doubles";
    EXPECT_EQ(leitura.FieldByName(QStringLiteral("descricao")).AsString(), QStringLiteral("Coxão mole"));
    EXPECT_EQ(leitura.FieldByName(QStringLiteral("PESO")).AsFloat(), 21.375);
    EXPECT_EQ(leitura.FieldByName(QStringLiteral("DATA_PRODUCAO")).AsVariant(), TVariant::date(producao));
    EXPECT_TRUE(leitura.FieldByName(QStringLiteral("CODIGO")).IsNull());
}

TEST_F(TQueryTest, resultadoVazioDiferenteDeValorNulo)
{
    TQuery vazio(kDataBase);
    consultar(vazio, {QStringLiteral("select peso from orbis_pcp.caixa where id = 99")});
    EXPECT_TRUE(vazio.IsEmpty());
    EXPECT_TRUE(vazio.Eof());
    EXPECT_TRUE(vazio.FieldByName(QStringLiteral("PESO")).IsNull()) << "no row reads as null";

    TQuery nulo(kDataBase);
    consultar(nulo, {QStringLiteral("select peso, descricao, data_producao from orbis_pcp.caixa where id = 2")});
    EXPECT_FALSE(nulo.IsEmpty());
    EXPECT_FALSE(nulo.Eof());
    const TField peso = nulo.FieldByName(QStringLiteral("PESO"));
    EXPECT_TRUE(peso.IsNull());
    EXPECT_EQ(peso.AsFloat(), 0);
    EXPECT_EQ(peso.AsVariant(), TVariant::null());
    EXPECT_EQ(nulo.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QString());
    EXPECT_EQ(nulo.FieldByName(QStringLiteral("DATA_PRODUCAO")).AsDateTime(), 0);
}

TEST_F(TQueryTest, linhasLidasAoSeremAlcancadas)
{
    TQuery query(kDataBase);
    // The third row cannot be converted: opening and the second row succeed, the third fails.
    consultar(query, {QStringLiteral("select to_number(codigo) N from orbis_pcp.caixa order by id")});
    EXPECT_EQ(query.FieldByName(QStringLiteral("N")).AsInteger(), 7);
    query.Next();
    EXPECT_EQ(query.FieldByName(QStringLiteral("N")).AsInteger(), 8);
    EXPECT_TRUE(mensagemDe([&] { query.Next(); }).startsWith(QStringLiteral("ORA-01722")));
}

TEST_F(TQueryTest, percorrerVoltarAoInicioEContar)
{
    TQuery query(kDataBase);
    consultar(query, {QStringLiteral("select id from orbis_pcp.caixa order by id")});
    QList<int> ids;
    for (; !query.Eof(); query.Next())
        ids << query.FieldByName(QStringLiteral("ID")).AsInteger();
    EXPECT_EQ(ids, QList<int>({1, 2, 3}));
    EXPECT_EQ(query.RecNo(), 3) << "Eof stays on the last row";
    query.First();
    EXPECT_FALSE(query.Eof());
    EXPECT_EQ(query.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_EQ(query.RecNo(), 1) << "counting does not move";
}

TEST_F(TQueryTest, edicoesFicamNoClienteENuncaVoltamAoBanco)
{
    TQuery query(kDataBase);
    consultar(query, {QStringLiteral("select id, 'N' SELECIONADO from orbis_pcp.caixa order by id")});
    query.Next();
    query.FieldByName(QStringLiteral("SELECIONADO")).setAsString(QStringLiteral("S"));
    query.Next();
    query.First();
    query.Next();
    EXPECT_EQ(query.FieldByName(QStringLiteral("selecionado")).AsString(), QStringLiteral("S"));

    TQuery descricao(kDataBase);
    consultar(descricao, {QStringLiteral("select descricao from orbis_pcp.caixa where id = 1")});
    descricao.FieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("alterada"));
    descricao.Close();
    descricao.Open();
    EXPECT_EQ(descricao.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Caixa A"));
    for (const QString& sql : comandos.textos())
        EXPECT_FALSE(sql.contains(QStringLiteral("update"), Qt::CaseInsensitive)) << sql.toStdString();

    TQuery vazio(kDataBase);
    consultar(vazio, {QStringLiteral("select descricao from orbis_pcp.caixa where id = 99")});
    EXPECT_EQ(mensagemDe([&] { vazio.FieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("x")); }),
              QStringLiteral("Não há registro atual para alterar"));
}

TEST_F(TQueryTest, trocarAsLinhasReleParametrosEGuardaValores)
{
    TQuery query(kDataBase);
    query.SQL() << QStringLiteral("select descricao from orbis_pcp.caixa where id = :id");
    query.ParamByName(QStringLiteral("id")).setAsFloat(3);
    query.SQL() << QStringLiteral("and descricao like :filtro");
    query.ParamByName(QStringLiteral("FILTRO")).setAsString(QStringLiteral("Caixa%"));
    query.Open();
    EXPECT_EQ(query.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Caixa C"));
}

TEST_F(TQueryTest, falhasComTextoDoServidorOuDaCamada)
{
    TQuery query(kDataBase);
    query.SQL() << QStringLiteral("select * from orbis_pcp.nao_existe");
    try {
        query.Open();
        FAIL() << "a missing table was queried";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.serverCode(), 942);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-00942"))) << e.what();
    }

    TQuery campos(kDataBase);
    EXPECT_EQ(mensagemDe([&] { campos.FieldByName(QStringLiteral("ID")); }),
              QStringLiteral("Operação não permitida em um conjunto de dados fechado"));
    consultar(campos, {QStringLiteral("select id from orbis_pcp.caixa")});
    EXPECT_EQ(mensagemDe([&] { campos.FieldByName(QStringLiteral("PESO")); }),
              QStringLiteral("Campo 'PESO' não encontrado"));

    TQuery outroBanco(QStringLiteral("Outro_Banco"));
    outroBanco.SQL() << QStringLiteral("select 1 from dual");
    EXPECT_EQ(mensagemDe([&] { outroBanco.Open(); }), QStringLiteral("Banco de dados 'Outro_Banco' não encontrado"));
}

} // namespace
