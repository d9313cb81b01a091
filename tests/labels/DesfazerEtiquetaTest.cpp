/*
 * Checks, against a database, that undoing a label job reverses just the steps its flags mark as
 * done: the shelf slot, the new entry, and the reprocessed entry with its ledger. Every test
 * starts from the same seeded rows, sets flags and ids on the label, calls DesfazerEtiqueta and
 * reads the tables back as text. Cancelling depends on a flag in the database session, so two
 * tests end with an ordinary delete that would leave a cancellation record if the flag were still
 * on. A failure halfway must leave the rows as they were.
 */
#include "DesfazerEtiqueta.h"
#include "EtiquetaBancoTeste.h"
#include "DatabaseRegistry.h"
#include "TEtiqueta.h"
#include "TQuery.h"

#include <gtest/gtest.h>

namespace {

using oracle::Value;

// Entry 10 is the new box, on shelf slot 1; entry 5 is the box it reprocessed, with one ledger
// movement yesterday (id 1) and two today (ids 2 and 3).
class DesfazerEtiquetaTest : public EtiquetaBancoTeste {
protected:
    void SetUp() override
    {
        // The base class goes first, since semear already needs sessaoHost.
        EtiquetaBancoTeste::SetUp();
        semear();
        etiqueta.idLoteEntradaGerado = TVariant(10.0);
        etiqueta.idLoteAnteriorRep = TVariant(5.0);
    }

    // Also called between the cases of one test, so it empties the tables before filling them.
    // LOTE_ENTRADA_CANCELADO comes after LOTE_ENTRADA, so that a record left by deleting entries
    // is cleared too.
    void semear()
    {
        for (const char* tabela : {"ORBIS_PCP.ITEM_PRATELEIRA", "ORBIS_PCP.PRATELEIRA", "ORBIS_PCP.LOTE_ENTRADA",
                                   "ORBIS_PCP.LOTE_ENTRADA_CANCELADO", "ORBIS_PCP.CONTA_CORRENTE_LOTE"})
            sessaoHost->execute(std::string("DELETE FROM ") + tabela);
        // Entry 5 starts with both flags at 1, as a box that was reprocessed and cancelled.
        sessaoHost->execute("INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, PESO, "
                            "REPROCESSAMENTO, CANCELADO) VALUES (5, '00000005', 10, 1, 1)");
        sessaoHost->execute("INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, PESO) "
                            "VALUES (10, '00000010', 12.5)");
        sessaoHost->execute("INSERT INTO ORBIS_PCP.PRATELEIRA (ID_PRATELEIRA, NUMERO_PRATELEIRA) VALUES (1, 1)");
        sessaoHost->execute("INSERT INTO ORBIS_PCP.ITEM_PRATELEIRA (ID_ITEM_PRATELEIRA, ID_PRATELEIRA, ORDEM, "
                            "ID_LOTE_ENTRADA) VALUES (1, 1, 1, 10)");
        const char* movimento = "INSERT INTO ORBIS_PCP.CONTA_CORRENTE_LOTE (ID_CONTA_CORRENTE_LOTE, ID_LOTE_ENTRADA, "
                                "ENTRADA_SAIDA, DATA_CRIACAO) VALUES (:id, 5, 'E', :quando)";
        sessaoHost->execute(movimento, {{"id", Value::integer(1)}, {"quando", hoje(-1)}});
        // Fractions are parts of a day: 0.25 is 06:00 today and 0.5 is 12:00, which makes movement
        // 3 the newest.
        sessaoHost->execute(movimento, {{"id", Value::integer(2)}, {"quando", hoje(0.25)}});
        sessaoHost->execute(movimento, {{"id", Value::integer(3)}, {"quando", hoje(0.5)}});
    }

    // Midnight of the current day plus the given days, taken from the database's clock and not
    // from the test process's.
    Value hoje(double dias)
    {
        return sessaoHost->queryValue("SELECT TRUNC(SYSDATE) + :d FROM DUAL", {{"d", Value::real(dias)}});
    }

    // Joins the first column of each row, with a semicolon after every value: rows 1 and 2 give
    // "1;2;".
    std::string texto(const char* sql)
    {
        auto resultado = sessaoHost->query(sql);
        std::string linhas;
        while (resultado.next())
            linhas += resultado.value(0).asText() + ";";
        return linhas;
    }

    TEtiqueta etiqueta;
};

TEST_F(DesfazerEtiquetaTest, desfazCadaEtapaQueOTrabalhoExecutou)
{
    etiqueta.atualizaPrateleira = true;
    etiqueta.geraLoteEntrada = true;
    etiqueta.reprocessamento = 1;

    DesfazerEtiqueta(etiqueta, MotivoDesfazer::kFalhaImpressao);

    EXPECT_EQ(texto("SELECT NVL(TO_CHAR(ID_LOTE_ENTRADA), 'livre') FROM ORBIS_PCP.ITEM_PRATELEIRA"), "livre;");
    EXPECT_EQ(texto("SELECT ID_LOTE_ENTRADA || '/' || REPROCESSAMENTO || '/' || CANCELADO FROM ORBIS_PCP.LOTE_ENTRADA"),
              "5/0/0;")
        << "the new entry deleted, the reprocessed one restored";
    EXPECT_EQ(texto("SELECT ID_LOTE_ENTRADA || ' ' || MOTIVO FROM ORBIS_PCP.LOTE_ENTRADA_CANCELADO"),
              "10 04-Falha na impressão;");
    EXPECT_EQ(texto("SELECT ID_CONTA_CORRENTE_LOTE FROM ORBIS_PCP.CONTA_CORRENTE_LOTE ORDER BY 1"), "1;2;")
        << "only today's newest movement of the reprocessed entry";

    comandos.limpar();
    // An ordinary delete as a probe: with the flag still on it would add a second cancellation
    // record, and the count would be 2.
    TQuery apagar(kDataBase);
    apagar.SQL() << QStringLiteral("DELETE ORBIS_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 5");
    apagar.ExecSQL();
    EXPECT_EQ(texto("SELECT COUNT(*) FROM ORBIS_PCP.LOTE_ENTRADA_CANCELADO"), "1;")
        << "the session's cancelling flag is back to 0";
}

TEST_F(DesfazerEtiquetaTest, soAsEtapasPedidas)
{
    struct Caso {
        const char* descricao;
        bool prateleira;
        bool loteEntrada;
        qint32 reprocessamento;
        std::string prateleiraDepois;
        std::string entradasDepois;
    };
    // Entries read as id/cancelled. "5/1;10/0;" is the seeded state, "5/1;" means that entry 10
    // was deleted, and "5/0;10/0;" that entry 5 was restored. For the shelf, "10;" is a slot still
    // taken by the new box.
    const Caso casos[] = {
        {"nothing to undo", false, false, 0, "10;", "5/1;10/0;"},
        {"the shelf only", true, false, 0, "livre;", "5/1;10/0;"},
        {"the entry only", false, true, 0, "10;", "5/1;"},
        {"the reprocessing only", false, false, 1, "10;", "5/0;10/0;"},
        {"reprocessing is the value 1, not any value", false, false, 2, "10;", "5/1;10/0;"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // The previous case may have changed the rows, so each one starts from the seed again.
        semear();
        etiqueta.atualizaPrateleira = caso.prateleira;
        etiqueta.geraLoteEntrada = caso.loteEntrada;
        etiqueta.reprocessamento = caso.reprocessamento;
        // Cleared just before the call, so that the log checked below holds no earlier statements.
        comandos.limpar();
        DesfazerEtiqueta(etiqueta, QStringLiteral("02-sem dados"));
        EXPECT_EQ(texto("SELECT NVL(TO_CHAR(ID_LOTE_ENTRADA), 'livre') FROM ORBIS_PCP.ITEM_PRATELEIRA"),
                  caso.prateleiraDepois);
        EXPECT_EQ(texto("SELECT ID_LOTE_ENTRADA || '/' || CANCELADO FROM ORBIS_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA"),
                  caso.entradasDepois);
        // A reprocessing value of 2 counts as nothing to undo, so that case must send no statement
        // either.
        if (!caso.prateleira && !caso.loteEntrada && caso.reprocessamento != 1) {
            EXPECT_TRUE(comandos.entradas().empty()) << "no statement when there is nothing to undo";
        }
    }
}

TEST_F(DesfazerEtiquetaTest, falhaNoMeioNaoDesfazNadaELevantaOErro)
{
    etiqueta.atualizaPrateleira = true;
    etiqueta.geraLoteEntrada = true;
    // "dez" is not a number, so a step that needs the new entry's id fails. The id of entry 5
    // stays valid: restoring it could succeed alone, and even so must not remain.
    etiqueta.idLoteEntradaGerado = TVariant(QStringLiteral("dez"));
    etiqueta.idLoteAnteriorRep = TVariant(5.0);
    etiqueta.reprocessamento = 1;

    EXPECT_THROW(DesfazerEtiqueta(etiqueta, MotivoDesfazer::kFalhaImpressao), EDatabaseError);

    // Entry 5 is still cancelled, entry 10 still exists, and the next check finds all three ledger
    // movements.
    EXPECT_EQ(texto("SELECT ID_LOTE_ENTRADA || '/' || CANCELADO FROM ORBIS_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA"), "5/1;10/0;");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM ORBIS_PCP.CONTA_CORRENTE_LOTE"), "3;");
    // Entry 10 survived the failure, so deleting it can serve as the probe: a flag left on would
    // give 1 record where 0 are expected.
    TQuery apagar(kDataBase);
    apagar.SQL() << QStringLiteral("DELETE ORBIS_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 10");
    apagar.ExecSQL();
    EXPECT_EQ(texto("SELECT COUNT(*) FROM ORBIS_PCP.LOTE_ENTRADA_CANCELADO"), "0;")
        << "the cancelling flag was put back after the failure";
}

} // namespace
