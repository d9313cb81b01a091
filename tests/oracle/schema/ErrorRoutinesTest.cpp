// The database's side of error reporting: the user message ORBIS.PKG_ERRO.MENSAGEM_ERRO derives
// from a raw error text, and the accounting inconsistencies PKG_INCONSISTENCIA_CONTABIL hands to
// the inconsistency report and clears.
#include "OrbisTestDatabase.h"

using oracle::Value;

namespace {

// Feeds raw error texts to the database's message routine and follows accounting errors from the
// log to the report. A message is looked up by code and object together, then by code alone, and
// if neither is found the raw text is returned without its code. The first two tests share the
// helper mensagem, one with written texts and one with errors the engine has just raised. The last
// test works with two users' sessions, because the report is kept per user.
class ErrorRoutinesTest : public OrbisDatabaseTest {
protected:
    // The raw text is bound, not put into the statement, so its quotes and line breaks reach the
    // routine unchanged and a null can be passed as well.
    Value mensagem(const Value& raw)
    {
        return value("select orbis.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", raw}});
    }
};

TEST_F(ErrorRoutinesTest, mensagemErro_translatesByCodeAndObject_elseDropsTheCode)
{
    // Adds a message for one column. The object is stored without quotes, while ORA-01400 puts
    // each part of the name in quotes, so the routine has to remove them to find this row.
    session->execute("INSERT INTO ORBIS.TRADUCAO_ERRO (CODIGO_ERRO, OBJETO, MENSAGEM) "
                     "VALUES (1400, 'ORBIS_PCP.LINHA_PRODUCAO.DESCRICAO', 'Informe a descrição da linha.')");
    struct Case {
        const char* name;
        // A Value and not a string, so that the table can also hold the null case.
        Value raw;
        Value expected;
    };
    // The two ORA-00001 cases show the order of the lookup: PRE_ETIQUETA.ID_ALFA has a message of
    // its own, LOTE_SEPARACAO.ID_LOTE_SEPARACAO gets the general one. A code is also found behind
    // other words, and of several lines only the first one's text is kept. Blank text counts as
    // null, not as an empty message.
    const Case cases[] = {
        {"code with a message", Value::text("ORA-02292: integrity constraint violated - child record found"),
         Value::text("Registro não pode ser excluído: existem registros que dependem dele.")},
        {"code and constraint with a message",
         Value::text("ORA-00001: unique constraint (ORBIS_PCP.PRE_ETIQUETA.ID_ALFA) violated"),
         Value::text("Identificação alfanumérica de pré-etiqueta já utilizada.")},
        {"constraint without a message of its own falls back to the code's",
         Value::text("ORA-00001: unique constraint (ORBIS_PCP.LOTE_SEPARACAO.ID_LOTE_SEPARACAO) violated"),
         Value::text("Registro já cadastrado. Verifique os dados informados.")},
        {"quoted column of ORA-01400",
         Value::text("ORA-01400: cannot insert NULL into (\"ORBIS_PCP\".\"LINHA_PRODUCAO\".\"DESCRICAO\")"),
         Value::text("Informe a descrição da linha.")},
        {"unknown code: the text without its code", Value::text("ORA-00904: \"NADA\": invalid identifier"),
         Value::text("\"NADA\": invalid identifier")},
        {"application error keeps its own words, stack lines dropped",
         Value::text("ORA-20001: Lote bloqueado para expedição\nORA-06512: at \"ORBIS_PCP.PKG_LOTE\", line 12"),
         Value::text("Lote bloqueado para expedição")},
        {"code after a prefix", Value::text("Erro ao gravar: ORA-02289: sequence does not exist"),
         Value::text("Sequência não cadastrada no banco de dados.")},
        {"text without a code is shown as it is", Value::text("  Sequence ORBIS_PCP.SQ_X não existe!  "),
         Value::text("Sequence ORBIS_PCP.SQ_X não existe!")},
        {"ORA- without a number is no code", Value::text("ORA-XYZ: falha"), Value::text("ORA-XYZ: falha")},
        {"null", Value::null(), Value::null()},
        {"blank", Value::text("   "), Value::null()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mensagem(c.raw), c.expected);
    }
}

TEST_F(ErrorRoutinesTest, mensagemErro_ofTheEnginesOwnErrors_findsTheirObjects)
{
    // The fixed id makes the second run of the same statement a duplicate.
    const char* insert = "INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA) VALUES (1, '00000001007')";
    session->execute(insert);
    // errorOf runs the statement, expects the given error number and returns the engine's text.
    // The answer below is specific to this table, so that text must name the constraint in the
    // form the messages are stored under.
    const std::string duplicate = errorOf([&] { session->execute(insert); }, 1);
    EXPECT_EQ(mensagem(Value::text(duplicate)), Value::text("Lote de entrada já gravado para esta caixa."));
    // The word cannot be converted for the numeric column, which raises 1722. No object is needed
    // here, as the code alone leads to the message.
    const std::string notANumber = errorOf(
        [&] {
            session->execute("INSERT INTO ORBIS.CLAUSULA_IN (CHAVE, NUMERO) VALUES (9, :n)",
                             {{"n", Value::text("doze")}});
        },
        1722);
    EXPECT_EQ(mensagem(Value::text(notANumber)), Value::text("Número inválido."));
}

TEST_F(ErrorRoutinesTest, inconsistencies_ofTheUsersFailedPosting_areReportedThenCleared)
{
    // Each user needs a session of its own, because the package's calls take no user name.
    auto operador = open("OPERADOR");
    auto outro = open("OUTRO");
    // The insert does not name USUARIO, yet the log is later searched by it, so the column is
    // filled from the session that writes the row.
    const char* log = "INSERT INTO ORBIS_FIS.LOG_INCONSISTENCIA_CONTABIL (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, "
                      "DOCUMENTO, DESCRICAO_ERRO) VALUES (1, SYSDATE, :chave, 'NF-e', '123', :descricao)";
    operador->execute(log, {{"chave", Value::integer(10)}, {"descricao", Value::text("Conta contábil não informada")}});
    operador->execute(log, {{"chave", Value::integer(11)}, {"descricao", Value::text("Centro de custo inativo")}});
    outro->execute(log, {{"chave", Value::integer(20)}, {"descricao", Value::text("Histórico padrão inexistente")}});
    const char* report = "select count(*) from orbis_fis.inconsistencia_contabilizacao where usuario = :u";

    operador->execute("BEGIN  ORBIS_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    // Called a second time on purpose: entries already in the report must not be added again, so
    // the count stays at 2 and does not become 4.
    operador->execute("BEGIN  ORBIS_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(value(report, {{"u", Value::text("OPERADOR")}}), Value::integer(2)) << "written once, not twice";
    // The other user's entry is in the log by now, but only the calling user's entries may be
    // moved to the report.
    EXPECT_EQ(value(report, {{"u", Value::text("OUTRO")}}), Value::integer(0));
    EXPECT_EQ(value("select descricao_erro from orbis_fis.inconsistencia_contabilizacao where chave = 11"),
              Value::text("Centro de custo inativo"));

    // The DELETE empties the report, but the report is filled from the log. It is the call before
    // it that has to keep the same entries from coming back.
    operador->execute("BEGIN  ORBIS_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                      "DELETE ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    // One more transfer after the clearing. Without it, an empty report would prove only that the
    // DELETE worked.
    operador->execute("BEGIN  ORBIS_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(value(report, {{"u", Value::text("OPERADOR")}}), Value::integer(0))
        << "reported ones are not reported again";
    EXPECT_EQ(value("select count(*) from orbis_fis.log_inconsistencia_contabil where usuario = 'OUTRO'"),
              Value::integer(1))
        << "another user's log stays";
}

} // namespace
