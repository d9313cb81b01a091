#pragma once
// A small plant in the embedded database for the engine's tests: lines, companies, items and
// the keyed value list, with a few stored routines that behave like the real ones.
#include "CallContext.h"
#include "Error.h"
#include "Session.h"
#include "TemporaryDatabase.h"

#include <gtest/gtest.h>
#include <memory>

inline std::shared_ptr<oracle::RoutineRegistry> testRoutines()
{
    using oracle::CallContext;
    using oracle::Value;
    auto r = std::make_shared<oracle::RoutineRegistry>();
    r->addPackageVariable("ORBIS.PKG_ORBIS.V_EMPRESA", Value::integer(1));
    r->addFunction("ORBIS.PKG_ORBIS.GET_EMPRESA", 0, 0, [](CallContext& c, const std::vector<Value>&) {
        return c.state().packageVariable("ORBIS.PKG_ORBIS.V_EMPRESA");
    });
    r->addProcedure("ORBIS.PKG_ORBIS.SET_EMPRESA", 1, 1, [](CallContext& c, const std::vector<Value>& args) {
        c.state().setPackageVariable("ORBIS.PKG_ORBIS.V_EMPRESA", args[0]);
        return Value::null();
    });
    r->addFunction("ORBIS_VEN.DOBRO", 1, 1, [](CallContext&, const std::vector<Value>& args) {
        return Value::real(args[0].asDouble() * 2);
    });
    r->addProcedure("ORBIS_PCP.PKG_TESTE.REGISTRA", 2, 2, [](CallContext& c, const std::vector<Value>& args) {
        c.execute("insert into orbis_pcp.linha (id, descricao) values (:id, :descricao)",
                  {{"id", args[0]}, {"descricao", args[1]}});
        return Value::null();
    });
    r->addProcedure("ORBIS_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO", 1, 1,
                    [](CallContext& c, const std::vector<Value>& args) {
                        c.execute("update orbis_ven.item set usado_em = sysdate where id = :id", {{"id", args[0]}});
                        return Value::null();
                    });
    return r;
}

class TestPlant : public ::testing::Test {
protected:
    void SetUp() override
    {
        session = open();
        for (const char* ddl : {
                 "CREATE TABLE ORBIS_PCP.LINHA (ID NUMBER(10) PRIMARY KEY, DESCRICAO VARCHAR2(40) NOT NULL, "
                 "CODIGO_EMPRESA NUMBER(5), DATA_CRIACAO DATE DEFAULT SYSDATE)",
                 "CREATE TABLE orbis_fis.empresa (codigo_empresa NUMBER(5) PRIMARY KEY, razao_social VARCHAR2(60))",
                 "CREATE TABLE ORBIS_VEN.ITEM (ID NUMBER PRIMARY KEY, LINHA_ID NUMBER REFERENCES ORBIS_PCP.LINHA(ID), "
                 "PESO NUMBER(15,3), USADO_EM DATE)",
                 "CREATE TABLE ORBIS.CLAUSULA_IN (CHAVE NUMBER(10), NUMERO NUMBER, CARACTER VARCHAR2(200), DATA DATE)",
                 "CREATE INDEX ORBIS_PCP.IX_LINHA_EMPRESA ON ORBIS_PCP.LINHA (CODIGO_EMPRESA)",
             })
            session->execute(ddl);
        session->execute("insert into orbis_pcp.linha (id, descricao, codigo_empresa) values (1, 'Linha A', 1)");
        session->execute("insert into orbis_pcp.linha (id, descricao, codigo_empresa) values (2, 'Linha B', 2)");
        session->execute("insert into orbis_pcp.linha (id, descricao, codigo_empresa) values (3, 'linha c', 1)");
        session->execute("insert into orbis_fis.empresa values (1, 'Frigorífico Ação')");
        session->execute("insert into orbis_fis.empresa values (2, 'Outra')");
        session->execute("insert into orbis_ven.item (id, linha_id, peso) values (1, 1, 12.5)");
    }

    std::unique_ptr<oracle::Session> open(std::string user = "ORBIS")
    {
        return oracle::Session::open(database.path(), {std::move(user), routines});
    }

    TemporaryDatabase database;
    std::shared_ptr<oracle::RoutineRegistry> routines = testRoutines();
    std::unique_ptr<oracle::Session> session;
};

// The message of the oracle::Error that run throws; empty (and a test failure) when it succeeds.
template <typename Run>
std::string oracleErrorOf(Run run, int expectedCode)
{
    try {
        run();
    } catch (const oracle::Error& e) {
        EXPECT_EQ(e.code(), expectedCode) << e.what();
        return e.what();
    }
    ADD_FAILURE() << "the statement was accepted";
    return {};
}

// The ORA number a statement fails with; 0 when it succeeds.
template <typename Run>
int oraCodeOf(Run run)
{
    try {
        run();
    } catch (const oracle::Error& e) {
        return e.code();
    }
    return 0;
}
