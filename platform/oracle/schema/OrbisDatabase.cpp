#include "OrbisDatabase.h"

#include "EmbeddedScripts.h"
#include "OrbisRoutines.h"
#include "RolePassword.h"
#include "SqlScript.h"

#include <QLocale>

#include <filesystem>

namespace orbis {

namespace {

// In creation order: views and foreign keys refer only to schemas created before them.
const char* const kSchemaScripts[] = {"ORBIS.sql",     "ORBIS_FIS.sql", "ORBIS_MAT.sql",
                                      "ORBIS_VEN.sql", "ORBIS_PEC.sql", "ORBIS_PCP.sql"};

// Decimal character then group separator of the locale this process runs in, as Oracle's
// NLS_NUMERIC_CHARACTERS writes them: the texts the workstations bind for numbers use them.
std::string localeNumericCharacters()
{
    const QString decimal = QLocale().decimalPoint();
    return decimal == QLatin1String(",") ? ",." : ".,";
}

void insertSettings(oracle::Session& session)
{
    const char* const insert =
        "INSERT INTO ORBIS.CONFIGURACAO_BANCO (NOME, VALOR, DESCRICAO) VALUES (:nome, :valor, :descricao)";
    const struct {
        const char* nome;
        std::string valor;
        const char* descricao;
    } settings[] = {
        {"NLS_NUMERIC_CHARACTERS", localeNumericCharacters(),
         "Separador decimal e de milhar aplicados por ORBIS.SET_NLS_PARAMETERS"},
        {"NLS_DATE_FORMAT", "DD/MM/YYYY HH24:MI:SS", "Formato de data aplicado por ORBIS.SET_NLS_PARAMETERS"},
        {"NLS_DATE_LANGUAGE", "BRAZILIAN PORTUGUESE",
         "Idioma dos nomes de dias e meses aplicado por ORBIS.SET_NLS_PARAMETERS"},
        {"SENHA_ROLE_ORBIS_USER", rolePasswordDigest(defaultRolePassword()),
         "Resumo PBKDF2-SHA256 da senha da role ORBIS_USER"},
    };
    for (const auto& s : settings)
        session.execute(insert,
                        {{"nome", oracle::Value::text(s.nome)},
                         {"valor", oracle::Value::text(s.valor)},
                         {"descricao", oracle::Value::text(s.descricao)}});
}

void removeDatabaseFiles(const std::string& path)
{
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(path + suffix, ignored);
}

} // namespace

std::shared_ptr<const oracle::RoutineRegistry> orbisRoutines()
{
    static const std::shared_ptr<const oracle::RoutineRegistry> registry = [] {
        auto routines = std::make_shared<oracle::RoutineRegistry>();
        addPkgOrbis(*routines);
        addRoleVerifier(*routines);
        addPkgErro(*routines);
        addPkgInconsistenciaContabil(*routines);
        addPesoBrutoProduto(*routines);
        addPkgLayoutExp(*routines);
        addPkgParametroBalancaItem(*routines);
        addPkgLinhaProducao(*routines);
        addPkgHistoricoHorasTabelaPcp(*routines);
        addPkgLoteSeparacao(*routines);
        addPkgLoteEntrada(*routines);
        addPkgContaCorrenteLote(*routines);
        return routines;
    }();
    return registry;
}

void createOrbisSchema(oracle::Session& session)
{
    session.transaction([&] {
        for (const char* script : kSchemaScripts)
            runScript(session, embeddedScript(script));
        createPkgLoteEntradaTriggers(session);
        insertSettings(session);
    });
}

std::unique_ptr<oracle::Session> openOrbisDatabase(const std::string& path, const std::string& user, bool demo,
                                                   const DemoOptions& options)
{
    const bool isNew = !std::filesystem::exists(path);
    auto session = oracle::Session::open(path, {user, orbisRoutines()});
    if (!isNew)
        return session;
    try {
        createOrbisSchema(*session);
        if (demo)
            loadDemoPlant(*session, options);
    } catch (...) {
        session.reset();
        removeDatabaseFiles(path);
        throw;
    }
    return session;
}

} // namespace orbis
