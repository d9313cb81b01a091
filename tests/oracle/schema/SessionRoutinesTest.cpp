// Stored routines that hold a session's state: the current company of each session, the
// national-language settings the database applies so that the workstations' texts convert, and
// the role password, kept as a digest and checked by SET ROLE.
#include "OrbisTestDatabase.h"
#include "RolePassword.h"

#include <QLocale>

#include <cstdlib>

using oracle::Value;

namespace {

class SessionRoutinesTest : public OrbisDatabaseTest {
protected:
    Value empresa(oracle::Session& s) { return s.queryValue("select ORBIS.PKG_ORBIS.Get_Empresa EMPRESA from dual"); }

    void setSetting(const std::string& name, const std::string& valor)
    {
        session->execute("UPDATE ORBIS.CONFIGURACAO_BANCO SET VALOR = :valor WHERE NOME = :nome",
                         {{"valor", Value::text(valor)}, {"nome", Value::text(name)}});
    }
};

TEST_F(SessionRoutinesTest, setEmpresa_isWhatGetEmpresaReturns_perSession)
{
    auto other = open();
    EXPECT_TRUE(empresa(*session).isNull()) << "no company before the first SET_EMPRESA";
    session->execute("BEGIN ORBIS.PKG_ORBIS.SET_EMPRESA(:empresa); END;", {{"empresa", Value::real(7)}});
    other->execute("BEGIN ORBIS.PKG_ORBIS.SET_EMPRESA(:empresa); END;", {{"empresa", Value::text("3")}});
    EXPECT_EQ(empresa(*session), Value::integer(7));
    EXPECT_EQ(empresa(*other), Value::integer(3)) << "a numeric text is a company too";
    EXPECT_EQ(value("select count(*) from dual where ORBIS.PKG_ORBIS.GET_EMPRESA = 7"), Value::integer(1));

    session->execute("BEGIN ORBIS.PKG_ORBIS.SET_EMPRESA(NULL); END;");
    EXPECT_TRUE(empresa(*session).isNull());
    errorOf([&] { session->execute("BEGIN ORBIS.PKG_ORBIS.SET_EMPRESA('abc'); END;"); }, 1722);
}

TEST_F(SessionRoutinesTest, setNlsParameters_makesTheWorkstationsTextsConvert)
{
    struct Case {
        const char* numericCharacters;
        const char* number; // as a workstation with that decimal separator binds 1234.5
    };
    const Case cases[] = {{",.", "1234,5"}, {".,", "1234.5"}};
    const char* insert = "INSERT INTO ORBIS.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )";
    const char* insertDate = "INSERT INTO ORBIS.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( :CHAVE , :DADOS )";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numericCharacters);
        setSetting("NLS_NUMERIC_CHARACTERS", c.numericCharacters);
        auto workstation = open();
        workstation->execute("BEGIN ORBIS.SET_NLS_PARAMETERS; END;");
        workstation->execute("DELETE ORBIS.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", Value::integer(9)}});
        workstation->execute(insert, {{"CHAVE", Value::integer(9)}, {"DADOS", Value::text(c.number)}});
        workstation->execute(insertDate, {{"CHAVE", Value::integer(9)}, {"DADOS", Value::text("05/03/2024")}});
        workstation->execute(insertDate, {{"CHAVE", Value::integer(9)}, {"DADOS", Value::text("05/03/2024 14:30:15")}});
        EXPECT_EQ(workstation->queryValue("select sum(numero) from orbis.clausula_in where chave = 9"),
                  Value::real(1234.5));
        EXPECT_EQ(workstation->queryValue("select to_char(min(data), 'DD/MM/YYYY HH24:MI:SS') || ' ' || "
                                          "to_char(max(data), 'DD/MM/YYYY HH24:MI:SS') from orbis.clausula_in "
                                          "where chave = 9"),
                  Value::text("05/03/2024 00:00:00 05/03/2024 14:30:15"));
    }
}

TEST_F(SessionRoutinesTest, setNlsParameters_refusesBrokenSettingsAndKeepsTheSessionAsItWas)
{
    const oracle::NlsSettings before = session->state().nls();
    setSetting("NLS_NUMERIC_CHARACTERS", ",,");
    errorOf([&] { session->execute("BEGIN ORBIS.SET_NLS_PARAMETERS; END;"); }, 12705);
    setSetting("NLS_NUMERIC_CHARACTERS", ",.");
    setSetting("NLS_DATE_FORMAT", "DD/MM/KKKK");
    errorOf([&] { session->execute("BEGIN ORBIS.SET_NLS_PARAMETERS; END;"); }, 1821);
    EXPECT_EQ(session->state().nls().decimalChar, before.decimalChar);
    EXPECT_EQ(session->state().nls().dateFormat, before.dateFormat);
}

TEST_F(SessionRoutinesTest, setNlsParameters_appliesTheStoredDateLanguage)
{
    EXPECT_EQ(value("SELECT VALOR FROM ORBIS.CONFIGURACAO_BANCO WHERE NOME = 'NLS_DATE_LANGUAGE'"),
              Value::text("BRAZILIAN PORTUGUESE"))
        << "a new database names days and months as the plant does";
    const char* label = "select to_char(to_date('16/03/2024', 'DD/MM/YYYY'), 'fmDay, DD \"de\" Month') from dual";
    const struct {
        const char* stored;
        const char* before; // the session's language before the call
        const char* expected;
    } cases[] = {
        {"AMERICAN", "BRAZILIAN PORTUGUESE", "Saturday, 16 de March"},
        {"Brazilian Portuguese", "AMERICAN", "Sábado, 16 de Março"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        setSetting("NLS_DATE_LANGUAGE", c.stored);
        auto workstation = open();
        workstation->execute(std::string("ALTER SESSION SET NLS_DATE_LANGUAGE = '") + c.before + "'");
        workstation->execute("BEGIN ORBIS.SET_NLS_PARAMETERS; END;");
        EXPECT_EQ(workstation->queryValue(label), Value::text(c.expected));
    }

    setSetting("NLS_DATE_LANGUAGE", "KLINGON");
    errorOf([&] { session->execute("BEGIN ORBIS.SET_NLS_PARAMETERS; END;"); }, 12705);
    EXPECT_EQ(session->state().nls().dateLanguage, oracle::DateLanguage::BrazilianPortuguese);
}

TEST_F(SessionRoutinesTest, newDatabase_takesTheDecimalSeparatorOfTheMachinesLocale)
{
    struct Case {
        const char* locale;
        const char* expected;
    };
    for (const Case& c : {Case{"pt_BR", ",."}, Case{"en_US", ".,"}}) {
        SCOPED_TRACE(c.locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        TemporaryDatabase another;
        auto created = orbis::openOrbisDatabase(another.path(), "ORBIS", false);
        EXPECT_EQ(
            created->queryValue("SELECT VALOR FROM ORBIS.CONFIGURACAO_BANCO WHERE NOME = 'NLS_NUMERIC_CHARACTERS'"),
            Value::text(c.expected));
    }
    QLocale::setDefault(QLocale::system());
}

TEST_F(SessionRoutinesTest, setRole_acceptsOnlyTheStoredPassword)
{
    const std::string password = orbis::defaultRolePassword();
    ASSERT_FALSE(password.empty());
    const std::string stored =
        value("SELECT VALOR FROM ORBIS.CONFIGURACAO_BANCO WHERE NOME = 'SENHA_ROLE_ORBIS_USER'").asText();
    EXPECT_EQ(stored.find(password), std::string::npos) << "only a digest is stored";

    auto module = open();
    module->execute("SET ROLE ORBIS_USER IDENTIFIED BY " + password);
    EXPECT_TRUE(module->state().roleEnabled("ORBIS_USER"));
    auto quoted = open();
    quoted->execute("SET ROLE ORBIS_USER IDENTIFIED BY \"" + password + "\"");
    EXPECT_TRUE(quoted->state().roleEnabled("ORBIS_USER")) << "a quoted password in its own case";

    auto intruder = open();
    errorOf([&] { intruder->execute("SET ROLE ORBIS_USER IDENTIFIED BY " + password + "x"); }, 1979);
    errorOf([&] { intruder->execute("SET ROLE DBA IDENTIFIED BY " + password); }, 1919);
    session->execute("DELETE ORBIS.CONFIGURACAO_BANCO WHERE NOME = 'SENHA_ROLE_ORBIS_USER'");
    errorOf([&] { intruder->execute("SET ROLE ORBIS_USER IDENTIFIED BY " + password); }, 1979);
    EXPECT_FALSE(intruder->state().roleEnabled("ORBIS_USER"));
}

TEST_F(SessionRoutinesTest, rolePassword_ofANewDatabaseComesFromTheEnvironmentWhenSet)
{
    ::setenv("ORBIS_ROLE_PASSWORD", "senha-da-planta", 1);
    TemporaryDatabase plant;
    auto created = orbis::openOrbisDatabase(plant.path(), "ORBIS", false);
    ::unsetenv("ORBIS_ROLE_PASSWORD");
    created->execute("SET ROLE ORBIS_USER IDENTIFIED BY \"senha-da-planta\"");
    EXPECT_TRUE(created->state().roleEnabled("ORBIS_USER"));
    auto other = oracle::Session::open(plant.path(), {"ORBIS", orbis::orbisRoutines()});
    errorOf([&] { other->execute("SET ROLE ORBIS_USER IDENTIFIED BY " + orbis::defaultRolePassword()); }, 1979);
}

TEST(RolePasswordTest, digest_isSaltedAndMatchesOnlyItsPassword)
{
    const std::string first = orbis::rolePasswordDigest("Segredo");
    EXPECT_NE(first, orbis::rolePasswordDigest("Segredo")) << "a new salt each time";
    EXPECT_TRUE(orbis::rolePasswordMatches(first, "SEGREDO")) << "as for Oracle roles, case does not matter";
    EXPECT_FALSE(orbis::rolePasswordMatches(first, "Segredo1"));
    EXPECT_FALSE(orbis::rolePasswordMatches("Segredo", "Segredo")) << "a clear-text value never matches";
    EXPECT_FALSE(orbis::rolePasswordMatches("PBKDF2-SHA256$0$00$00", "Segredo"));
}

} // namespace
