// Throughput of the embedded database for the station's typical work: committed one-row
// inserts and one-row selects by key, through the Oracle front end (cached and new statement
// texts) and straight on SQLite with the same settings, so the cost of translation shows; sums and arithmetic over weights; and the
// translation of one long statement of concatenations. Prints figures; asserts nothing.
#include "Session.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void report(const char* what, int count, double elapsed)
{
    std::printf("%-52s %8d in %7.3f s = %10.0f per second\n", what, count, elapsed, count / elapsed);
}

void rawExec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int inserts = argc > 1 ? std::atoi(argv[1]) : 500;
    const int selects = argc > 2 ? std::atoi(argv[2]) : 20000;
    const size_t statementBytes = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 1 << 20;
    std::string pattern = (std::filesystem::temp_directory_path() / "oracle-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    const std::string path = (folder / "bench.db").string();

    auto session = oracle::Session::open(path);
    session->execute("CREATE TABLE ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA NUMBER PRIMARY KEY, PESO NUMBER(15,3), "
                     "NUMERO_CAIXA VARCHAR2(20), DATA_PRODUCAO DATE)");
    session->execute("CREATE SEQUENCE ORBIS_PCP.SQ_LOTE_ENTRADA");

    auto start = Clock::now();
    for (int i = 0; i < inserts; ++i)
        session->execute("INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, PESO, NUMERO_CAIXA, DATA_PRODUCAO) "
                         "VALUES (ORBIS_PCP.SQ_LOTE_ENTRADA.NEXTVAL, :peso, :caixa, SYSDATE)",
                         {{"peso", oracle::Value::real(12.5 + i)}, {"caixa", oracle::Value::text(std::to_string(i))}});
    report("committed inserts, Oracle SQL with NEXTVAL", inserts, seconds(start));

    start = Clock::now();
    double total = 0;
    for (int i = 0; i < selects; ++i)
        total += session->queryValue("SELECT PESO FROM ORBIS_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :id",
                                     {{"id", oracle::Value::real(1 + i % inserts)}})
                     .asDouble();
    report("one-row selects by key, Oracle SQL", selects, seconds(start));

    // Statements the cache has not seen: each text is translated before it runs.
    const int newTexts = selects / 10;
    start = Clock::now();
    for (int i = 0; i < newTexts; ++i)
        total += session->queryValue("SELECT PESO FROM ORBIS_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = "
                                     + std::to_string(1 + i % inserts) + " AND NUMERO_CAIXA <> 'x" + std::to_string(i) + "'")
                     .asDouble();
    report("one-row selects by key, Oracle SQL, each a new text", newTexts, seconds(start));

    constexpr int kWeighedRows = 10000;
    constexpr int kSumQueries = 100;
    session->transaction([&] {
        for (int i = 0; i < kWeighedRows; ++i)
            session->execute("INSERT INTO ORBIS_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, PESO) VALUES (:id, :peso)",
                             {{"id", oracle::Value::integer(2000000 + i)}, {"peso", oracle::Value::real(0.1 * (i % 50))}});
    });
    start = Clock::now();
    for (int i = 0; i < kSumQueries; ++i)
        total += session->queryValue("SELECT SUM(PESO * 3 + 0.1) - AVG(PESO) FROM ORBIS_PCP.LOTE_ENTRADA "
                                     "WHERE PESO - 0.1 >= 0")
                     .asDouble();
    report("rows summed with arithmetic, Oracle SQL", kSumQueries * (kWeighedRows + inserts), seconds(start));

    // Label queries build many texts side by side, each a short chain of ||.
    std::string concatenations = "SELECT 'caixa'";
    for (int i = 0; concatenations.size() < statementBytes; ++i)
        concatenations += ", 'caixa ' || NUMERO_CAIXA || '-" + std::to_string(i) + "'";
    concatenations += " FROM ORBIS_PCP.LOTE_ENTRADA";
    start = Clock::now();
    const auto translated = session->translate(concatenations);
    std::printf("%-52s %8zu KB in %7.3f s\n", "translation of a statement of || operands", concatenations.size() / 1024,
                seconds(start));
    total += static_cast<double>(translated->sql.size() % 7);

    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    rawExec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO ORBIS_PCP__LOTE_ENTRADA VALUES (?1, ?2, ?3, ?4)", -1, &insert, nullptr);
    start = Clock::now();
    for (int i = 0; i < inserts; ++i) {
        rawExec(db, "BEGIN IMMEDIATE");
        sqlite3_bind_int64(insert, 1, 1000000 + i);
        sqlite3_bind_double(insert, 2, 12.5 + i);
        sqlite3_bind_text(insert, 3, std::to_string(i).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 4, 46000.5);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        rawExec(db, "COMMIT");
    }
    report("committed inserts, SQLite directly", inserts, seconds(start));

    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT PESO FROM ORBIS_PCP__LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = ?1", -1, &select, nullptr);
    start = Clock::now();
    for (int i = 0; i < selects; ++i) {
        sqlite3_bind_double(select, 1, 1 + i % inserts);
        if (sqlite3_step(select) == SQLITE_ROW)
            total += sqlite3_column_double(select, 0);
        sqlite3_reset(select);
    }
    report("one-row selects by key, SQLite directly", selects, seconds(start));
    std::printf("(checksum %.1f)\n", total);

    sqlite3_finalize(insert);
    sqlite3_finalize(select);
    sqlite3_close(db);
    session.reset();
    std::filesystem::remove_all(folder);
    return 0;
}
