// Routines the order search relies on: whether an order shows to the shift working now
// (PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO) and an order's production-control state from its periods
// (PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO and SITUACAO_TABELA_PCP).
#include "OrbisTestDatabase.h"

#include "CivilTime.h"

#include <cmath>

using oracle::Value;

namespace {

class OrderRoutinesTest : public OrbisDatabaseTest {
protected:
    void SetUp() override
    {
        OrbisDatabaseTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO ORBIS_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, "
                 "CONTROLA_OP_TURNO) "
                 "VALUES (1, 1, 'Por turno', 1)",
                 "INSERT INTO ORBIS_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, "
                 "CONTROLA_OP_TURNO) "
                 "VALUES (2, 1, 'Sem turno', 0)",
                 "INSERT INTO ORBIS_PCP.TURNO (ID_TURNO, CODIGO_EMPRESA, DESCRICAO, HORA_INICIO, HORA_FIM) "
                 "VALUES (1, 1, 'A', '06:00', '14:00')",
                 "INSERT INTO ORBIS_PCP.TURNO (ID_TURNO, CODIGO_EMPRESA, DESCRICAO, HORA_INICIO, HORA_FIM) "
                 "VALUES (3, 1, 'C', '22:00', '06:00')",
                 "INSERT INTO ORBIS_PCP.TURNO (ID_TURNO, CODIGO_EMPRESA, DESCRICAO, HORA_INICIO, HORA_FIM) "
                 "VALUES (9, 1, 'Errado', '6h', '14:00')",
                 "INSERT INTO ORBIS_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DESCRICAO, ID_TURNO) VALUES (10, 1, "
                 "'Turno A', 1)",
                 "INSERT INTO ORBIS_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DESCRICAO, ID_TURNO) VALUES (11, 1, "
                 "'Turno C', 3)",
                 "INSERT INTO ORBIS_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DESCRICAO, ID_TURNO) VALUES (12, 1, "
                 "'Qualquer', NULL)",
                 "INSERT INTO ORBIS_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DESCRICAO, ID_TURNO) VALUES (19, 1, "
                 "'Mal feito', 9)",
             })
            session->execute(sql);
    }

    // Puts the server's clock at that time of today.
    void setServerTime(int hour, int minute)
    {
        const double now = oracle::localNowDayCount();
        const double target = std::floor(now) + (hour * 60 + minute) / 1440.0;
        session->state().setClockOffsetSeconds((target - now) * 86400.0);
    }

    Value visible(int ordem, int linha, const char* mode = "I")
    {
        return value("select orbis_pcp.pkg_linha_producao.visualizaOpTurno(:ordem, :linha, :modo) from dual",
                     {{"ordem", Value::real(ordem)}, {"linha", Value::real(linha)}, {"modo", Value::text(mode)}});
    }

    void addPeriod(int id, int ordem, double daysAgo, bool closed, bool closesOrder)
    {
        session->execute(
            "INSERT INTO ORBIS_PCP.HISTORICO_HORAS_TABELA_PCP (ID_HISTORICO_HORAS_TABELA_PCP, ID_TABELA_PCP, "
            "DATA_ABERTURA, DATA_FECHAMENTO, DATA_ENCERRAMENTO) VALUES (:id, :ordem, SYSDATE - :dias, "
            "DECODE(:fechado, 1, SYSDATE - :dias + 0.1), DECODE(:encerra, 1, SYSDATE - :dias + 0.1))",
            {{"id", Value::integer(id)},
             {"ordem", Value::integer(ordem)},
             {"dias", Value::real(daysAgo)},
             {"fechado", Value::integer(closed ? 1 : 0)},
             {"encerra", Value::integer(closesOrder ? 1 : 0)}});
    }
};

TEST_F(OrderRoutinesTest, visualizaOpTurno_showsAnOrderOnlyDuringItsShift_onLinesThatAskForIt)
{
    struct Case {
        const char* name;
        int ordem, linha, hour, minute;
        Value expected;
    };
    const Case cases[] = {
        {"start of the shift is inside", 10, 1, 6, 0, Value::integer(1)},
        {"last minute of the shift", 10, 1, 13, 59, Value::integer(1)},
        {"end of the shift is outside", 10, 1, 14, 0, Value::integer(0)},
        {"before the shift", 10, 1, 5, 59, Value::integer(0)},
        {"night shift before midnight", 11, 1, 23, 0, Value::integer(1)},
        {"night shift after midnight", 11, 1, 5, 0, Value::integer(1)},
        {"night shift at noon", 11, 1, 12, 0, Value::integer(0)},
        {"order without shift", 12, 1, 3, 0, Value::null()},
        {"line that does not control shifts", 10, 2, 20, 0, Value::null()},
        {"unknown order", 99, 1, 8, 0, Value::null()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setServerTime(c.hour, c.minute);
        EXPECT_EQ(visible(c.ordem, c.linha), c.expected);
    }

    setServerTime(15, 0);
    EXPECT_EQ(column("select t.id_tabela_pcp from orbis_pcp.tabela_pcp t where t.id_tabela_pcp < 19 and "
                     "nvl(orbis_pcp.pkg_linha_producao.visualizaOpTurno(t.id_tabela_pcp, 1, 'I'), 1) = 1"),
              std::vector<Value>{Value::integer(12)})
        << "at 15:00 only the order without shift shows";
}

TEST_F(OrderRoutinesTest, visualizaOpTurno_refusesAnUnknownModeAndABrokenShift)
{
    errorOf([&] { visible(10, 1, "X"); }, 20004);
    const std::string message = errorOf([&] { visible(19, 1); }, 20005);
    EXPECT_NE(message.find("6h"), std::string::npos) << message;
}

TEST_F(OrderRoutinesTest, situacao_derivesFromTheOrdersPeriods)
{
    struct Period {
        double daysAgo;
        bool closed, closesOrder;
    };
    struct Case {
        const char* name;
        std::vector<Period> periods;
        const char* historico;
        const char* tabela;
    };
    const Case cases[] = {
        {"never started", {}, "N", "Não Iniciada"},
        {"being produced", {{0.5, false, false}}, "S", "Iniciada"},
        {"paused", {{0.5, true, false}}, "A", "Iniciada"},
        {"resumed after a pause", {{2, true, false}, {0.2, false, false}}, "S", "Iniciada"},
        {"an old period left open, the newest closed", {{2, false, false}, {0.2, true, false}}, "A", "Iniciada"},
        {"closed by a period", {{2, true, false}, {1, true, true}}, "F", "Encerrada"},
    };
    int ordem = 100, period = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++ordem;
        for (const auto& p : c.periods)
            addPeriod(period++, ordem, p.daysAgo, p.closed, p.closesOrder);
        const oracle::Binds binds{{"id_tabela_pcp", Value::real(ordem)}};
        EXPECT_EQ(value("select orbis_pcp.pkg_historico_horas_tabela_pcp.situacao_historico(:id_tabela_pcp) from dual",
                        binds),
                  Value::text(c.historico));
        EXPECT_EQ(
            value("select substr(ORBIS_PCP.pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(:id_tabela_pcp),1,30) "
                  "from dual",
                  binds),
            Value::text(c.tabela));
    }
    EXPECT_TRUE(value("select orbis_pcp.pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(null) from dual").isNull());
}

} // namespace
