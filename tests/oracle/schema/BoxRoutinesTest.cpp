// Sequences, stored routines and defaults around one box: numbers drawn across sessions, the
// station's audit rows, the gross weight of a box from its packaging, a lot's label text, the entry
// deleted as a cancelled print, the stock ledger, the scale port a workstation found and the last
// use of a label layout.
#include "OrbisTestDatabase.h"

#include <algorithm>
#include <set>

using oracle::Value;

namespace {

class BoxRoutinesTest : public OrbisDatabaseTest {};

TEST_F(BoxRoutinesTest, sequences_giveIncreasingNumbersNoTwoSessionsShare)
{
    auto other = open();
    for (const char* name :
         {"orbis_pcp.sq_producao_automatica", "orbis_pcp.sq_lote_entrada", "ORBIS_PCP.SQ_NUMERO_CAIXA",
          " ORBIS_PCP.SQ_LOTE_SEPARACAO ", "ORBIS_PCP.SQ_LOTE_ENTRADA_LOTE_ABATE"}) {
        SCOPED_TRACE(name);
        const std::string sql = std::string("SELECT ") + name + ".NEXTVAL SEQUENCIAL FROM DUAL";
        std::vector<std::int64_t> mine, theirs;
        for (int i = 0; i < 5; ++i) {
            mine.push_back(session->queryValue(sql).asInteger());
            theirs.push_back(other->queryValue(sql).asInteger());
        }
        EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end())
                    && std::adjacent_find(mine.begin(), mine.end()) == mine.end());
        EXPECT_TRUE(std::is_sorted(theirs.begin(), theirs.end()));
        std::set<std::int64_t> all(mine.begin(), mine.end());
        all.insert(theirs.begin(), theirs.end());
        EXPECT_EQ(all.size(), 10u);
    }
    EXPECT_GT(value(" select orbis_pcp.sq_lote_entrada.nextval id_lote_entrada from dual").asInteger(), 10);
}

TEST_F(BoxRoutinesTest, pesoBrutoProduto_isNetPlusBoxAndPieceTares)
{
    for (const char* sql : {
             "INSERT INTO ORBIS_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO, PESO_EMBALAGEM_INTERNA) "
             "VALUES (1, 'Caixa', 0.5, 0.05)",
             "INSERT INTO ORBIS_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO, UTILIZA_EMBALAGEM_PLASTICA, "
             "PESO_EMBALAGEM_PLASTICA) VALUES (2, 'Caixa e saco', 0.3, 1, 0.02)",
             "INSERT INTO ORBIS_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_EMBALAGEM) "
             "VALUES (1, '1', 'Caixa', 1)",
             "INSERT INTO ORBIS_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_EMBALAGEM) "
             "VALUES (2, '2', 'Saco', 2)",
             "INSERT INTO ORBIS_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (3, '3', 'Gancho')",
         })
        session->execute(sql);
    struct Case {
        const char* name;
        const char* arguments;
        Value expected;
    };
    const Case cases[] = {
        {"tare of one box", "1, 0, 0, 1, 0", Value::real(0.5)},
        {"net weight, box and four pieces", "1, 10, 4, 1, 0", Value::real(10.7)},
        {"the order's tare replaces the box's", "1, 0, 4, 1, 0.8", Value::integer(1)},
        {"two boxes", "1, 0, 0, 2, 0", Value::integer(1)},
        {"plastic wrapping is not part of it", "2, 0, 5, 1, 0", Value::real(0.3)},
        {"product without packaging", "3, 12, 5, 1, 0", Value::integer(12)},
        {"nulls count as 0", "1, NULL, NULL, 1, NULL", Value::real(0.5)},
        {"three decimals, no binary noise", "1, 0.1, 0, 1, 0.2", Value::real(0.3)},
        {"unknown product", "99, 10, 1, 1, 0", Value::null()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(value(std::string("select orbis_ven.peso_bruto_produto(") + c.arguments + ") from dual"), c.expected);
    }
}

TEST_F(BoxRoutinesTest, etiquetaLote_fillsTheDestinationsPattern)
{
    struct Case {
        const char* name;
        const char* date;
        const char* codigo;
        const char* lote;
        const char* pattern;
        Value expected;
    };
    const Case cases[] = {
        {"quoted separators", "05/03/2024", "100006", "3", "DDMMAA\"-\"PPPPPP\"-\"LLL",
         Value::text("050324-100006-003")},
        {"no pattern", "05/03/2024", "100006", "3", nullptr, Value::text("050324-003")},
        {"four-digit year", "05/03/2024", "100006", "3", "AAAAMMDD/LLLL", Value::text("20240305/0003")},
        {"year in English letters", "05/03/2024", "100006", "3", "YYYY-MM-DD", Value::text("2024-03-05")},
        {"a long value is never cut", "05/03/2024", "100006", "12345", "PPPL", Value::text("10000612345")},
        {"quoted letters are text", "05/03/2024", "100006", "3", "\"LOTE \"L", Value::text("LOTE 3")},
        {"no date", nullptr, "100006", "3", "DDMMAA-LLL", Value::text("-003")},
        {"nothing to write", nullptr, nullptr, nullptr, "DDMMAA", Value::null()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto optionalText = [](const char* t) { return t ? Value::text(t) : Value::null(); };
        EXPECT_EQ(value("select ORBIS_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(to_date(:data, 'DD/MM/YYYY'), :codigo, "
                        "to_number(:lote), :formato) from dual",
                        {{"data", optionalText(c.date)},
                         {"codigo", optionalText(c.codigo)},
                         {"lote", optionalText(c.lote)},
                         {"formato", optionalText(c.pattern)}}),
                  c.expected);
    }
}

TEST_F(BoxRoutinesTest, deleteWhileCancellingAPrint_recordsTheEntryAndItsReason)
{
    const char* insert = "INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, PESO, NOME_TERMINAL) "
                         "VALUES (:id, :caixa, 12.5, 'ESTACAO01')";
    for (int id : {1, 2, 3})
        session->execute(insert,
                         {{"id", Value::integer(id)}, {"caixa", Value::text("0000000" + std::to_string(id) + "007")}});
    const char* cancel = "BEGIN ORBIS_PCP.pkg_lote_entrada.v_cancelando_impressao := 1; "
                         "ORBIS_PCP.pkg_lote_entrada.v_motivo_nao_impressao := :motivo; "
                         "DELETE ORBIS_PCP.lote_entrada WHERE id_lote_entrada = :id_lote_entrada; "
                         "ORBIS_PCP.pkg_lote_entrada.v_cancelando_impressao := 0; END;";
    session->execute(cancel, {{"motivo", Value::text("04-Falha na impressão")}, {"id_lote_entrada", Value::real(1)}});
    session->execute("DELETE ORBIS_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 2");
    auto other = open();
    other->execute("BEGIN ORBIS_PCP.pkg_lote_entrada.v_cancelando_impressao := 1; END;");
    session->execute("DELETE ORBIS_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 3");

    EXPECT_EQ(value("select count(*) from orbis_pcp.lote_entrada"), Value::integer(0));
    EXPECT_EQ(column("select id_lote_entrada from orbis_pcp.lote_entrada_cancelado"),
              std::vector<Value>{Value::integer(1)})
        << "an ordinary delete, and another session's flag, record nothing";
    auto cancelled = session->query("select numero_caixa, peso, nome_terminal, motivo, usuario, data_cancelamento "
                                    "from orbis_pcp.lote_entrada_cancelado");
    ASSERT_TRUE(cancelled.next());
    EXPECT_EQ(cancelled.value("numero_caixa"), Value::text("00000001007"));
    EXPECT_EQ(cancelled.value("peso"), Value::real(12.5));
    EXPECT_EQ(cancelled.value("nome_terminal"), Value::text("ESTACAO01"));
    EXPECT_EQ(cancelled.value("motivo"), Value::text("04-Falha na impressão"));
    EXPECT_EQ(cancelled.value("usuario"), Value::text("ORBIS"));
    EXPECT_EQ(cancelled.value("data_cancelamento").type(), oracle::ValueType::Date);
}

TEST_F(BoxRoutinesTest, auditRow_isTheStationsUnlessItsWriterSaysOtherwise)
{
    session->execute("insert into orbis_pcp.producao_automatica (id_producao_automatica, id_linha_producao, "
                     "mensagem_erro) values (orbis_pcp.sq_producao_automatica.nextval, 1, 'Gerado Lote Entrada')");
    session->execute(
        "insert into orbis_pcp.producao_automatica (id_producao_automatica, mensagem_erro, origem_automatica) "
        "values (orbis_pcp.sq_producao_automatica.nextval, 'Gerado Lote Entrada (Saída de Produção)', 0)");
    EXPECT_EQ(column("select origem_automatica from orbis_pcp.producao_automatica order by id_producao_automatica"),
              (std::vector<Value>{Value::integer(1), Value::integer(0)}));
}

TEST_F(BoxRoutinesTest, incluir_booksTheMovementThatARollbackCanTakeBack)
{
    const char* incluir = "BEGIN ORBIS_PCP.pkg_conta_corrente_lote.incluir(:id, NULL, NULL, NULL, NULL, NULL, 7, 10, "
                          "'00000001007', TRUNC(SYSDATE), :peso, :id, 1, 'PRD', NULL, :sentido, 0); END;";
    session->execute(incluir, {{"id", Value::real(5)}, {"peso", Value::real(12.5)}, {"sentido", Value::text("E")}});
    session->execute(incluir, {{"id", Value::real(5)}, {"peso", Value::real(12.5)}, {"sentido", Value::text("S")}});
    EXPECT_EQ(column("select entrada_saida || ' ' || peso || ' ' || id_documento || ' ' || usuario_criacao "
                     "from orbis_pcp.conta_corrente_lote order by id_conta_corrente_lote"),
              (std::vector<Value>{Value::text("E 12.5 5 ORBIS"), Value::text("S 12.5 5 ORBIS")}));

    session->execute("delete ORBIS_PCP.conta_corrente_lote cc where cc.id_conta_corrente_lote in (select "
                     "max(id_conta_corrente_lote) from ORBIS_PCP.conta_corrente_lote cc2 where cc2.id_lote_entrada = "
                     ":id_lote_entrada and cc2.data_criacao between trunc(SYSDATE) and (trunc(SYSDATE)+0.99999))",
                     {{"id_lote_entrada", Value::real(5)}});
    EXPECT_EQ(column("select entrada_saida from orbis_pcp.conta_corrente_lote"), std::vector<Value>{Value::text("E")})
        << "the day's newest movement is the one booked last";

    errorOf(
        [&] {
            session->execute(incluir, {{"id", Value::null()}, {"peso", Value::real(1)}, {"sentido", Value::text("S")}});
        },
        20002);
    errorOf(
        [&] {
            session->execute(incluir,
                             {{"id", Value::real(5)}, {"peso", Value::real(1)}, {"sentido", Value::text("X")}});
        },
        20003);
}

TEST_F(BoxRoutinesTest, setarPortaSerialBalanca_storesThePortOrSaysWhyNot)
{
    session->execute("INSERT INTO ORBIS_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO) "
                     "VALUES (1, 1, 'ESTACAO01')");
    session->execute(
        "INSERT INTO ORBIS_PCP.PARAMETRO_BALANCA_ITEM (ID_PARAMETRO_BALANCA_ITEM, ID_PARAMETRO_BALANCA, PORTA) "
        "VALUES (4, 1, 'COM3')");
    const char* block =
        "begin orbis_pcp.pkg_parametro_balanca_item.setar_porta_serial_balanca(:p_id_parametro_balanca_item, "
        ":p_porta); end;";
    session->execute(block, {{"p_id_parametro_balanca_item", Value::real(4)}, {"p_porta", Value::text(" COM7 ")}});
    EXPECT_EQ(value("select porta from orbis_pcp.parametro_balanca_item where id_parametro_balanca_item = 4"),
              Value::text("COM7"));
    const std::string message = errorOf(
        [&] {
            session->execute(block,
                             {{"p_id_parametro_balanca_item", Value::real(5)}, {"p_porta", Value::text("COM7")}});
        },
        20001);
    EXPECT_NE(message.find("5"), std::string::npos) << message;
}

TEST_F(BoxRoutinesTest, setarDataUtilizacao_stampsTheLayoutsLastUse)
{
    session->execute("INSERT INTO ORBIS_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO) VALUES (1, 'Caixa')");
    session->execute("INSERT INTO ORBIS_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO) VALUES (2, 'Erro')");
    const char* block = " begin \n   orbis_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); \n end; ";
    session->execute(block, {{"id_layout_exp", Value::real(1)}});
    session->execute(block, {{"id_layout_exp", Value::real(99)}});
    EXPECT_EQ(column("select id_layout_exp from orbis_ven.layout_exp where data_utilizacao > sysdate - 1/1440"),
              std::vector<Value>{Value::integer(1)});
}

} // namespace
