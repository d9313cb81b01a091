// The demo plant: a new demo database opens, every table the station uses answers, the
// statements of the database helper routines and the calls of the stored routines run as the
// module writes them, the data behind each documented error scenario is there, and the demo's
// label layouts work on it.
#include "OrbisTestDatabase.h"

#include "DisplayText.h"

#include <filesystem>

using oracle::Value;

namespace {

// One demo database is built for the whole suite, and the tests query it mostly through a single
// shared session. Rows, sequence numbers and package variables that one test changes stay visible
// to the tests after it. The table census therefore has to run before the tests that write, since
// it expects tables such as ORBIS.CLAUSULA_IN to be empty. The value and text helpers turn a
// statement and its binds into one result, while tests that need separate session state open a
// second session on the same path. The last test stands outside the fixture and prepares its own
// files, because it checks the opening itself.
class DemoPlantTest : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, so the cost of creating the
    // demo is paid a single time. The pointers are plain statics, and TearDownTestSuite has to
    // free both.
    static void SetUpTestSuite()
    {
        database = new TemporaryDatabase;
        // These values come back in later expectations: the workstation is looked up as
        // ESTACAO-TESTE, the printer port must be found in PARAMETRO_BALANCA, and OPERADOR1 must
        // be the user that owns the production lines. Changing one here means changing those
        // queries too.
        orbis::DemoOptions options;
        options.workstation = "estacao-teste";
        options.databaseUser = "OPERADOR1";
        options.printerPort = "/tmp/impressora-teste.prn";
        // The third argument asks for the demo data; the last test passes false there and finds no
        // production lines. The user name is the same as options.databaseUser, so the session sees
        // the companies and lines the demo grants. release() hands ownership to the static
        // pointer.
        session = orbis::openOrbisDatabase(database->path(), "OPERADOR1", true, options).release();
    }
    // The session is deleted first because it was opened on the path that the database object
    // supplies, so it must not outlive that object.
    static void TearDownTestSuite()
    {
        delete session;
        delete database;
    }

    // Runs on the shared session, so the result depends on package variables set by earlier
    // statements, such as the current company. An exception from the query passes through to the
    // caller.
    static Value value(const std::string& sql, const oracle::Binds& binds = {})
    {
        return session->queryValue(sql, binds);
    }
    // Formats the value with the session's current NLS settings, which lets a lookup of any column
    // type be compared with a plain string: a numeric 30 is compared as "30". Text with decimals
    // or dates would follow those settings.
    static std::string text(const std::string& sql, const oracle::Binds& binds = {})
    {
        return oracle::displayText(value(sql, binds), session->state().nls());
    }

    // Static because the suite-level set-up has no test object to store them in, and each test
    // runs in a new fixture object.
    static TemporaryDatabase* database;
    static oracle::Session* session;
};

TemporaryDatabase* DemoPlantTest::database = nullptr;
oracle::Session* DemoPlantTest::session = nullptr;

// Each table is named with its schema, so a missing table, a wrong schema or a changed demo fill
// shows up here under the table's own name.
TEST_F(DemoPlantTest, everyTableTheStationUses_answersASelect)
{
    // demoFillsIt is checked in both directions: true demands at least one row, false demands
    // none.
    struct Table {
        const char* name;
        bool demoFillsIt;
    };
    // A table marked false is one that the demo must leave empty. A change to the demo data that
    // starts or stops filling a table has to change its flag here.
    const Table tables[] = {
        {"ORBIS.ORBIS_SESSION", false},
        {"ORBIS.CONFIG_ORBIS", true},
        {"ORBIS.CLAUSULA_IN", false},
        {"ORBIS.EMPRESAS_PERMITIDAS", true},
        {"ORBIS_FIS.EMPRESA", true},
        {"ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO", false},
        {"ORBIS_MAT.ALMOXARIFADO", true},
        {"ORBIS_MAT.MATERIAL", true},
        {"ORBIS_MAT.PARAMETRO_MATERIAIS", true},
        {"ORBIS_MAT.TIPO_MOVIMENTACAO", true},
        {"ORBIS_PCP.BALANCA", true},
        {"ORBIS_PCP.CONTA_CORRENTE_LOTE", false},
        {"ORBIS_PCP.ETIQUETA_INTERNA", false},
        {"ORBIS_PCP.FAMILIA", true},
        {"ORBIS_PCP.FAMILIA_COMPOSICAO_PRODUTO", false},
        {"ORBIS_PCP.FAMILIA_MATERIA_PRIMA", true},
        {"ORBIS_PCP.GRUPO", true},
        {"ORBIS_PCP.GRUPO_MATERIA_PRIMA", true},
        {"ORBIS_PCP.HISTORICO_HORAS_TABELA_PCP", true},
        {"ORBIS_PCP.ITEM_PRATELEIRA", true},
        {"ORBIS_PCP.ITEM_TABELA_PCP", true},
        {"ORBIS_PCP.LINHA_PRODUCAO", true},
        {"ORBIS_PCP.LOTE_ENTRADA", true},
        {"ORBIS_PCP.LOTE_ENTRADA_LOTE_ABATE", false},
        {"ORBIS_PCP.LOTE_SEPARACAO", true},
        {"ORBIS_PCP.ORDEM_PRODUCAO", true},
        {"ORBIS_PCP.PARAMETROS", true},
        {"ORBIS_PCP.PARAMETRO_BALANCA", true},
        {"ORBIS_PCP.PARAMETRO_BALANCA_ITEM", true},
        {"ORBIS_PCP.PARAMETRO_LOTE", true},
        {"ORBIS_PCP.PARAMETRO_NUMERO_ETIQUETA", true},
        {"ORBIS_PCP.PRATELEIRA", true},
        {"ORBIS_PCP.PRE_ETIQUETA", true},
        {"ORBIS_PCP.PRODUCAO_AUTOMATICA", true},
        {"ORBIS_PCP.RECEPCAO_ITEM_RASTREADO", false},
        {"ORBIS_PCP.SEGUNDA_VIA", false},
        {"ORBIS_PCP.TABELA_PCP", true},
        {"ORBIS_PCP.USUARIO_LINHA_PRODUCAO", true},
        {"ORBIS_PEC.CARCACA_PESAGEM", false},
        {"ORBIS_PEC.DESTINO_ABATE", true},
        {"ORBIS_PEC.ORDEM_COMPRA_GADO", false},
        {"ORBIS_PEC.PESAGEM_DESOSSA", true},
        {"ORBIS_PEC.REGISTRO_ABATE", true},
        {"ORBIS_VEN.EMBALAGEM", true},
        {"ORBIS_VEN.LAYOUT_EXP", true},
        {"ORBIS_VEN.LAYOUT_EXP_CAMPO", true},
        {"ORBIS_VEN.LAYOUT_EXP_REGISTRO", true},
        {"ORBIS_VEN.LINHA", true},
        {"ORBIS_VEN.PRODUTO", true},
        {"ORBIS_VEN.PRODUTO_PCP", true},
        {"ORBIS_VEN.RECEPCAO_PRODUTO", false},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.name);
        // The exception is caught inside the loop so that one failing table is reported and the
        // rest are still checked; uncaught, it would end the test at the first one.
        try {
            // count(*) gives one row even for an empty table, so there is always a number to read.
            const std::int64_t rows = value(std::string("select count(*) from ") + t.name).asInteger();
            EXPECT_EQ(rows > 0, t.demoFillsIt) << rows << " rows";
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// The statement texts keep their odd spacing, line breaks, letter case and aliases on purpose,
// since the translator has to accept them in that form. Tidying them would weaken the test.
TEST_F(DemoPlantTest, helperRoutineStatements_runAsTheModuleWritesThem)
{
    // The quoted alias keeps its mixed case, and the column is then fetched by exactly that name.
    auto cursor = session->query("SELECT SYSDATE \"Data\" FROM DUAL");
    ASSERT_TRUE(cursor.next());
    EXPECT_EQ(cursor.value("Data").type(), oracle::ValueType::Date);
    // NEXTVAL uses up a number each time it runs, so the check is a lower bound: the first
    // acceptable value is 3.
    EXPECT_GT(value("SELECT ORBIS_PCP.SQ_NUMERO_CAIXA.NEXTVAL SEQUENCIAL FROM DUAL").asInteger(), 2)
        << "past the numbers of the boxes the demo recorded";

    // expected is the displayed text of the result, whatever the column's type, because the loop
    // compares through text().
    struct Lookup {
        const char* sql;
        const char* key; // bound as text, as RetornaValorCampo binds it
        const char* expected;
    };
    // Most keys are digits bound as text against what the results show to be numeric columns, so
    // the comparison has to convert them. The workstation lookup instead compares upper(ESTACAO)
    // with a key already in upper case, and its company filter picks head 2.
    const Lookup lookups[] = {
        {"SELECT DESCRICAO FROM ORBIS_VEN.PRODUTO_PCP WHERE SEQUENCIAL_PRODUTO = :1\nAND (ID_IDIOMA = 2)", "1",
         "Picaña Bovina Refrigerada"},
        {"SELECT CODIGO_EMPRESA FROM ORBIS_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = :1", "5", "2"},
        {"SELECT CODIGO_ESPECIE FROM ORBIS_MAT.TIPO_MOVIMENTACAO WHERE CODIGO_TIPO_MOVIMENTACAO = :1", "1", "PRD"},
        {"SELECT DIAS_VALIDADE FROM ORBIS_VEN.PRODUTO WHERE CODIGO_PRODUTO = :1", "100001", "30"},
        {"SELECT codigo_fabrica FROM ORBIS_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = :1", "1", "7"},
        {"SELECT ID_PARAMETRO_BALANCA FROM ORBIS_PCP.PARAMETRO_BALANCA WHERE upper(ESTACAO) = :1\n"
         "AND (CODIGO_EMPRESA = 2)",
         "ESTACAO-TESTE", "2"},
        {"SELECT utiliza_rendimento FROM ORBIS.CONFIG_ORBIS WHERE ID_CONFIG_ORBIS = :1", "1", "0"},
    };
    for (const auto& l : lookups) {
        SCOPED_TRACE(l.sql);
        // The bind is named "1" because the statements refer to it as :1.
        EXPECT_EQ(text(l.sql, {{"1", Value::text(l.key)}}), l.expected);
    }

    // The company is bound as a real and must come back equal to the integer 1. It is set in one
    // statement and read in the next, so the package variable has to last for the session.
    session->execute("BEGIN ORBIS.PKG_ORBIS.SET_EMPRESA(:empresa); END;", {{"empresa", Value::real(1)}});
    EXPECT_EQ(value("select ORBIS.PKG_ORBIS.Get_Empresa EMPRESA from dual"), Value::integer(1));
    EXPECT_EQ(value("select RAZAO_SOCIAL NOME from ORBIS_FIS.EMPRESA WHERE Codigo_Empresa=:empresa",
                    {{"empresa", Value::real(1)}}),
              Value::text("Frigorífico Demonstração Ltda"));
    // The function is called without parentheses, as Oracle allows. The text stays the same for
    // both companies, so the differing results below can only come from the company set in the
    // session.
    const char* logo = "SELECT LOGOTIPO FROM ORBIS_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = ORBIS.PKG_ORBIS.GET_EMPRESA";
    const Value bitmap = value(logo);
    // Asserted rather than expected, because the next line reads the value as a blob.
    ASSERT_EQ(bitmap.type(), oracle::ValueType::Blob);
    EXPECT_EQ(std::string(bitmap.asBlob().begin(), bitmap.asBlob().begin() + 2), "BM") << "a Windows bitmap";
    // This also leaves company 2 as the shared session's current company for the tests that
    // follow.
    session->execute("BEGIN ORBIS.PKG_ORBIS.SET_EMPRESA(:empresa); END;", {{"empresa", Value::real(2)}});
    EXPECT_TRUE(value(logo).isNull()) << "company 2 has no logo";
    EXPECT_EQ(value("select user \"USER\" from dual"), Value::text("OPERADOR1"));

    session->execute("BEGIN ORBIS.SET_NLS_PARAMETERS; END;");
    // Clearing key 9 first makes the count below depend only on the inserts that follow. DELETE
    // without FROM is valid Oracle syntax and has to be accepted.
    session->execute("DELETE ORBIS.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", Value::integer(9)}});
    // The order numbers are bound as text here and as an integer by the second station below. Both
    // forms must match the numeric id_tabela_pcp in the subquery.
    for (const char* id : {"1001", "1005"})
        session->execute("INSERT INTO ORBIS.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )",
                         {{"CHAVE", Value::integer(9)}, {"DADOS", Value::text(id)}});
    // Counts orders, not list entries: 1001 and 1005 must both exist in TABELA_PCP for the result
    // to be 2.
    const char* candidates = "select count(*) from orbis_pcp.tabela_pcp where id_tabela_pcp in "
                             "(select numero from orbis.clausula_in where chave = 9)";
    EXPECT_EQ(value(candidates), Value::integer(2));

    // A second station resolving its orders at the same moment keeps its own list.
    auto otherStation = oracle::Session::open(database->path(), {"OPERADOR1", orbis::orbisRoutines()});
    otherStation->execute("DELETE ORBIS.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", Value::integer(9)}});
    // The same key 9 is used deliberately. If the stations shared the list, the delete above would
    // have emptied the first one and both would now count 1; instead this station counts 1 and the
    // first still counts 2.
    otherStation->execute("INSERT INTO ORBIS.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )",
                          {{"CHAVE", Value::integer(9)}, {"DADOS", Value::integer(1001)}});
    EXPECT_EQ(otherStation->queryValue(candidates), Value::integer(1));
    EXPECT_EQ(value(candidates), Value::integer(2));
}

// Covers functions called inside queries, procedures called in blocks, and package variables
// assigned directly. Lines without an expectation pass when the statement completes without
// throwing.
TEST_F(DemoPlantTest, storedRoutines_answerTheCallsAsTheModuleWritesThem)
{
    // A session of its own starts with its own package state, so the NLS parameters and the
    // company are set again here and the shared session's are left alone. The rows it writes still
    // go to the same database.
    auto own = oracle::Session::open(database->path(), {"OPERADOR1", orbis::orbisRoutines()});
    own->execute("BEGIN ORBIS.SET_NLS_PARAMETERS; END;");
    own->execute("BEGIN ORBIS.PKG_ORBIS.SET_EMPRESA(:empresa); END;", {{"empresa", Value::real(2)}});
    EXPECT_EQ(own->queryValue("select ORBIS.PKG_ORBIS.GET_EMPRESA from dual"), Value::integer(2));
    // The full Oracle message goes in, and the text for the operator comes out: error 02291
    // becomes the advice to check the code entered.
    EXPECT_EQ(own->queryValue("select orbis.pkg_erro.mensagem_erro(:1) mensagem from dual",
                              {{"1", Value::text("ORA-02291: integrity constraint violated - parent key not found")}}),
              Value::text("Registro relacionado não encontrado. Verifique o código informado."));
    own->execute("BEGIN  ORBIS_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    // A procedure call and a plain DELETE share one block, so this also checks that a block may
    // mix the two.
    own->execute("BEGIN  ORBIS_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                 "DELETE ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");

    // The order search of company 2, which controls production, over today's orders of line 5.
    EXPECT_EQ(own->queryValue(
                  "select count(*) from orbis_pcp.tabela_pcp t where t.codigo_empresa = 2 "
                  "and substr(orbis_pcp.pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(t.id_tabela_pcp),1,30)"
                  " = 'Iniciada' "
                  "and orbis_pcp.pkg_historico_horas_tabela_pcp.situacao_historico(t.id_tabela_pcp) in ('A', 'S') "
                  "and nvl(orbis_pcp.pkg_linha_producao.visualizaOpTurno(t.id_tabela_pcp, 5, 'I'), 1) = 1"),
              Value::integer(2));
    // The tare of the plastic-wrapped product as the tare query composes it: total tare 0.300.
    EXPECT_EQ(own->queryValue("select orbis_ven.peso_bruto_produto(p.sequencial_produto, 0, 5, 1, 0) from "
                              "orbis_ven.produto p where p.codigo_produto = '100002'"),
              Value::real(0.3));
    // The expected label is computed by a query because the lot's date moves with the current day.
    // On 5 March 2024 it would be 20240305/0001: the date, a slash and the lot sequence padded to
    // four digits. The format comes from the destination with sigla CN.
    EXPECT_EQ(
        own->queryValue("select ORBIS_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(l.data_lote, '100007', l.sequencia_lote, "
                        "d.formatacao_lote) from orbis_pcp.lote_separacao l, orbis_pec.destino_abate d "
                        "where d.sigla = 'CN'"),
        own->queryValue("select to_char(sysdate, 'YYYYMMDD') || '/0001' from dual"));

    own->execute("begin orbis_pcp.pkg_parametro_balanca_item.setar_porta_serial_balanca(:p_id_parametro_balanca_item, "
                 ":p_porta); end;",
                 {{"p_id_parametro_balanca_item", Value::real(3)}, {"p_porta", Value::text("COM3")}});
    own->execute(" begin \n   orbis_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); \n end; ",
                 {{"id_layout_exp", Value::real(1)}});
    // The newest entry's id is read once and used in both blocks below, so the row that gets the
    // account movement is also the one that is cancelled.
    const Value entry = own->queryValue("select max(id_lote_entrada) from orbis_pcp.lote_entrada");
    // :id appears twice in the call but is bound once, so a named bind has to fill each of its
    // places.
    own->execute("BEGIN ORBIS_PCP.pkg_conta_corrente_lote.incluir(:id, NULL, NULL, NULL, NULL, NULL, 1, 10, '1', "
                 "TRUNC(SYSDATE), 12, :id, 1, 'PRD', NULL, 'S', 0); END;",
                 {{"id", entry}});
    // The flag and the reason are set before the DELETE because the cancellation record checked
    // below must carry that reason. The flag goes back to 0 in the same block, so a later delete
    // in this session is not treated as a cancelled print.
    own->execute("BEGIN ORBIS_PCP.pkg_lote_entrada.v_cancelando_impressao := 1; "
                 "ORBIS_PCP.pkg_lote_entrada.v_motivo_nao_impressao := :motivo; "
                 "DELETE ORBIS_PCP.lote_entrada WHERE id_lote_entrada = :id_lote_entrada; "
                 "ORBIS_PCP.pkg_lote_entrada.v_cancelando_impressao := 0; END;",
                 {{"motivo", Value::text("03-Erro ao Imprimir Etiqueta")}, {"id_lote_entrada", entry}});
    EXPECT_EQ(own->queryValue("select motivo from orbis_pcp.lote_entrada_cancelado where id_lote_entrada = :id",
                              {{"id", entry}}),
              Value::text("03-Erro ao Imprimir Etiqueta"));
}

// Checks that the options given at set-up reached the data: the user decides which companies and
// lines are visible, and the workstation decides which scale settings apply.
TEST_F(DemoPlantTest, linesAndWorkstation_belongToTheDemosUserAndWorkstation)
{
    // A line must be active, use the automated conveyor, belong to a permitted company and be
    // assigned to the current user. A line without a conveyor supplier shows as serial, so the
    // null does not vanish in the joined text.
    const char* lines = "select l.id_linha_producao || ':' || nvl(l.fornecedor_esteira_automat, 'serial') "
                        "from orbis_pcp.linha_producao l where l.ativa = 1 and l.utiliza_esteira_automatizada = 1 "
                        "and l.codigo_empresa in (select codigo_empresa from orbis.empresas_permitidas) "
                        "and exists (select 1 from orbis_pcp.usuario_linha_producao u where u.id_linha_producao = "
                        "l.id_linha_producao and u.usuario = trim(user)) order by l.descricao";
    std::string seen;
    for (auto cursor = session->query(lines); cursor.next();)
        seen += cursor.value(0).asText() + " ";
    EXPECT_EQ(seen, "1:serial 2:Aplipack 3:Torfresma 4:Asuan 5:serial 7:serial ");
    // A user the demo does not know gets no permitted companies, and the line query above, which
    // filters on them, would then return nothing.
    auto stranger = oracle::Session::open(database->path(), {"OUTRO", orbis::orbisRoutines()});
    EXPECT_EQ(stranger->queryValue("select count(*) from orbis.empresas_permitidas"), Value::integer(0));

    EXPECT_EQ(value("select count(*) from orbis_pcp.parametro_balanca where estacao = 'ESTACAO-TESTE' "
                    "and porta_impressora_1 = '/tmp/impressora-teste.prn'"),
              Value::integer(2))
        << "one head per company, under the workstation in upper case";
    // Three settings are joined into one string so that a single comparison covers them:
    // communication S, scale port COM3 and reader port COM4. A null padrao counts as 1, so an
    // unmarked item is still taken as the default.
    EXPECT_EQ(
        text("select pbi.comunicacao || ' ' || pbi.porta || ' ' || p.porta_leitor from orbis_pcp.parametro_balanca p "
             "join orbis_pcp.parametro_balanca_item pbi on pbi.id_parametro_balanca = p.id_parametro_balanca "
             "where p.codigo_empresa = 1 and nvl(pbi.padrao, 1) = 1"),
        "S COM3 COM4");
}

// Checks only that the rows behind each scenario exist; it does not run the station's logic or
// raise the errors.
TEST_F(DemoPlantTest, errorScenarios_findTheDataTheyNeed)
{
    // code only labels a failure in the trace, which is why entries such as "barcodes" and
    // "success" can stand beside the error codes.
    struct Scenario {
        const char* code;
        const char* query; // counts the rows that make the scenario what the demo's table says
        std::int64_t expected;
    };
    // Several queries cut up the 25-character barcode: characters 1 to 9 hold the product code, 10
    // to 19 the pre-label id and 23 to 24 the piece count. For pre-label 10101, characters 10 to
    // 19 must read as the number 10101. The barcode entry counts violations, so it expects 0, as
    // does ERROR_0006, whose product must be on no order. The others count rows that must be
    // present.
    const Scenario scenarios[] = {
        {"barcodes",
         "select count(*) from orbis_pcp.pre_etiqueta pe join orbis_ven.produto p on p.sequencial_produto = "
         "pe.sequencial_produto where length(pe.codigo_barras) <> 25 or to_number(substr(pe.codigo_barras, 10, "
         "10)) <> pe.id_pre_etiqueta or to_number(substr(pe.codigo_barras, 1, 9)) <> to_number(p.codigo_produto)",
         0},
        {"success",
         "select count(*) from orbis_pcp.pre_etiqueta pe join orbis_pcp.item_tabela_pcp i on "
         "i.sequencial_produto = pe.sequencial_produto join orbis_pcp.tabela_pcp t on t.id_tabela_pcp = "
         "i.id_tabela_pcp and t.id_linha_producao = pe.id_linha_producao where pe.id_pre_etiqueta = 10101 and "
         "t.data_programacao = trunc(sysdate) and i.limite_minimo_peso = 8 and i.limite_maximo_peso = 20 and "
         "substr(pe.codigo_barras, 23, 2) between i.qtd_minima_pecas and i.qtd_maxima_pecas",
         1},
        {"ERROR_0005",
         "select count(*) from orbis_pcp.producao_automatica where id_pre_etiqueta in (10190, 10191) "
         "and id_lote_entrada is not null",
         2},
        {"ERROR_0006",
         "select count(*) from orbis_pcp.item_tabela_pcp i join orbis_pcp.pre_etiqueta pe on "
         "pe.sequencial_produto = i.sequencial_produto where pe.id_pre_etiqueta = 10501",
         0},
        {"ERROR_0010",
         "select count(*) from orbis_pcp.pre_etiqueta pe join orbis_pcp.linha_producao l on "
         "l.id_linha_producao = pe.id_linha_producao where pe.id_pre_etiqueta = 40111 and "
         "substr(pe.codigo_barras, 23, 2) = '00' and l.fornecedor_esteira_automat = 'Asuan'",
         1},
        {"ERROR_0011 and ERROR_0012",
         "select count(*) from orbis_pcp.pre_etiqueta where id_pre_etiqueta in (10109, "
         "10110) and to_number(substr(codigo_barras, 23, 2)) not between 2 and 10",
         2},
        {"ERROR_0014",
         "select count(*) from orbis_pcp.pre_etiqueta pe join orbis_pcp.linha_producao l on "
         "l.id_linha_producao = pe.id_linha_producao where pe.id_pre_etiqueta = 60101 and l.ativa = 0",
         1},
        {"ERROR_0015",
         "select count(*) from orbis_ven.produto where codigo_produto = '100004' and permite_peso_padrao = 1 "
         "and tipo_peso_padrao = 'V' and peso_liquido + variacao_peso_padrao_maximo < 11 - 0.5",
         1},
        {"ERROR_0016",
         "select count(*) from orbis_pcp.item_tabela_pcp i, orbis_pcp.linha_producao l where "
         "i.id_tabela_pcp = 1001 and i.sequencial_produto = 9 and i.quantidade_produzir = 1 and "
         "i.tipo_unidade_medida = 'U' and l.id_linha_producao = 7 and l.tipo_processo = 'RE'",
         1},
        {"ERROR_0017",
         "select count(*) from orbis_pcp.tabela_pcp t join orbis_ven.ordem_venda ov on ov.id_ordem_venda = "
         "t.id_ordem_venda join orbis_pec.destino_abate d on d.id_destino_abate = ov.id_destino_abate join "
         "orbis_pcp.ordem_producao op on op.id_tabela_pcp = t.id_tabela_pcp join orbis_pec.pesagem_desossa pd "
         "on pd.id_ordem_producao = op.id_ordem_producao where t.id_tabela_pcp = 1007 and t.operacao = 'P' "
         "and d.utiliza_controle_peca = 1",
         8},
        {"ERROR_0018",
         "select count(*) from orbis_pcp.pre_etiqueta where id_pre_etiqueta = 10112 and amostra = 'S' and "
         "data_coleta_amostra is null",
         1},
        {"ERROR_0020",
         "select count(*) from orbis_pcp.item_tabela_pcp i join orbis_ven.ordem_venda ov on "
         "ov.id_ordem_venda = i.id_ordem_venda join orbis_pec.destino_abate d on d.id_destino_abate = "
         "ov.id_destino_abate where i.sequencial_produto = 6 and d.utiliza_separacao_lote = 1 and "
         "d.utiliza_coleta_lote = 1 and d.coleta_primeira_caixa_lote = 1 and d.coleta_aleatoria_caixa_lote = 1 "
         "and not exists (select 1 from orbis_pcp.lote_separacao s where s.sequencial_produto = 6)",
         1},
        {"ERROR_0021 and ERROR_0022",
         "select count(*) from orbis_pcp.pre_etiqueta pe join orbis_pcp.tabela_pcp t on "
         "t.id_tabela_pcp = pe.id_tabela_pcp join orbis_ven.ordem_venda ov on "
         "ov.id_ordem_venda = t.id_ordem_venda join orbis_pec.destino_abate d on "
         "d.id_destino_abate = ov.id_destino_abate where pe.id_tabela_pcp = 1006 and "
         "pe.id_lote_separacao is not null and pe.peso_liquido = 12 and "
         "d.controle_lote_por_op = 1 and d.qtde_maxima_kg_lote = 30",
         1},
    };
    for (const auto& s : scenarios) {
        SCOPED_TRACE(s.code);
        // The counts are exact, so extra demo rows that match a scenario fail the test just as
        // missing ones do.
        EXPECT_EQ(value(s.query).asInteger(), s.expected);
    }
}

// A layout holds its own query and its printer templates as data. The test runs the stored query
// as the station would and then checks that query and template agree on their names.
TEST_F(DemoPlantTest, labelLayouts_runTheirQueriesAndFillEveryPlaceholder)
{
    // The dates are day numbers: 45356 is 5 March 2024 and 45386 is 30 days later. Fixed values
    // keep the printed texts below independent of the day the test runs.
    const oracle::Binds box{
        {"PESO_LIQUIDO", Value::real(12)},
        {"TARA", Value::real(0.5)},
        {"DATA_PRODUCAO", Value::date(45356)},
        {"DATA_VALIDADE", Value::date(45386)},
        {"NUMERO_CAIXA", Value::text("00000003007")},
        {"ID_IDIOMA", Value::real(14)},
        {"CODIGO_EMPRESA", Value::real(1)},
        {"SEQUENCIAL_PRODUTO", Value::real(1)},
    };
    // Two steps: the inner query fetches the SQL text stored in layout 1, and the outer one runs
    // that text with the box binds.
    auto label = session->query(value("select sql from orbis_ven.layout_exp where id_layout_exp = 1").asText(), box);
    ASSERT_TRUE(label.next());
    // The code is 000100001 followed by the bound box number 00000003007, twenty digits in all.
    EXPECT_EQ(label.value("BARRAS"), Value::text("00010000100000003007"));
    EXPECT_EQ(label.value("PRODUCAO"), Value::text("05/03/2024"));
    // Taken from the session instead of being written as a comma or a point, because the label
    // follows the session's NLS settings and an earlier test calls SET_NLS_PARAMETERS.
    const char decimal = session->state().nls().decimalChar;
    EXPECT_EQ(label.value("TARA"), Value::text(std::string("0") + decimal + "500"));
    // 12 net plus 0.5 tare gives 12.5, printed with three decimals.
    EXPECT_EQ(label.value("PESO_BRUTO"), Value::text(std::string("12") + decimal + "500")) << "the net weight and its tare";
    // The column name is joined into the statement because a bind can only stand for a value, not
    // for an identifier.
    for (const char* resolution : {"layout_etiqueta", "layout_etiqueta_300dpi", "layout_etiqueta_600dpi"}) {
        SCOPED_TRACE(resolution);
        const std::string zpl =
            value(std::string("select ") + resolution + " from orbis_ven.layout_exp where id_layout_exp = 1").asText();
        // rfind with position 0 can match only at the very start, so this requires the template to
        // begin with ^XA, the ZPL command that opens a label.
        EXPECT_EQ(zpl.rfind("^XA", 0), 0u);
        // Each column the query returns must have its <<NAME>> placeholder in all three
        // resolutions, so renaming a column means changing the three templates with it.
        for (const auto& column : label.columns())
            EXPECT_NE(zpl.find("<<" + column + ">>"), std::string::npos) << column;
    }

    // Takes the newest audit row whose message begins with ERROR; layout 2 prints from that row.
    const Value audit = value(
        "select max(id_producao_automatica) from orbis_pcp.producao_automatica where mensagem_erro like 'ERROR%'");
    auto errorLabel = session->query(value("select sql from orbis_ven.layout_exp where id_layout_exp = 2").asText(),
                                     {{"NUMERO_CAIXA", Value::text(audit.asText())}});
    ASSERT_TRUE(errorLabel.next()) << "the error label finds the audit row by the number its job passes";
    // Fields of type V hold a column name in conteudo, and each must be found among the columns of
    // the error label's query. The loop has no step expression because next() in the condition
    // moves the cursor on.
    for (auto fields =
             session->query("select c.conteudo from orbis_ven.layout_exp_campo c join orbis_ven.layout_exp_registro "
                            "r on r.id_layout_exp_registro = c.id_layout_exp_registro where r.id_layout_exp = 2 "
                            "and c.tipo = 'V'");
         fields.next();)
        EXPECT_GE(errorLabel.columnIndex(fields.value(0).asText()), 0) << fields.value(0).asText();
}

// Uses TEST rather than TEST_F, so the shared demo is neither needed nor touched.
TEST(OpenOrbisDatabaseTest, newFileIsPrepared_existingFileIsOpened_failedPreparationLeavesNoFile)
{
    TemporaryDatabase plant;
    {
        // The inner block closes this session before the file is opened again. Passing false gives
        // the tables without demo rows, hence the count of 0.
        auto created = orbis::openOrbisDatabase(plant.path(), "ORBIS", false);
        EXPECT_EQ(created->queryValue("select count(*) from orbis_pcp.linha_producao"), Value::integer(0));
        // This row marks the file. If reopening recreated the file the count would be 0, and if it
        // added the demo there would be several lines; only an untouched file gives 1.
        created->execute(
            "INSERT INTO ORBIS_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO) VALUES (1, 1, 'A')");
    }
    // The demo is asked for here on purpose, to show that the request has no effect on a file that
    // already exists.
    auto reopened = orbis::openOrbisDatabase(plant.path(), "ORBIS", true);
    EXPECT_EQ(reopened->queryValue("select count(*) from orbis_pcp.linha_producao"), Value::integer(1))
        << "an existing file is neither recreated nor given the demo";

    TemporaryDatabase broken;
    orbis::DemoOptions options;
    options.databaseUser = "";
    // A failed preparation must take its file with it. An existing file is opened as it stands, as
    // shown above, so a half-prepared one left behind would be accepted on the next start and
    // never completed.
    errorOf([&] { orbis::openOrbisDatabase(broken.path(), "ORBIS", true, options); }, 1400);
    EXPECT_FALSE(std::filesystem::exists(broken.path()));
}

} // namespace
