#pragma once
// A new plant database (schema, stored code, no demo) in a temporary file, and the helpers the
// schema's tests share.
#include "DisplayText.h"
#include "Error.h"
#include "OrbisDatabase.h"
#include "TemporaryDatabase.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace oracle {
// How GoogleTest shows a value in a failure.
inline void PrintTo(const Value& value, std::ostream* out)
{
    *out << (value.isNull() ? std::string("NULL") : displayText(value, NlsSettings()));
}
} // namespace oracle

class OrbisDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session = open();
        orbis::createOrbisSchema(*session);
    }

    // Another session on the same database file.
    std::unique_ptr<oracle::Session> open(const std::string& user = "ORBIS")
    {
        return oracle::Session::open(database.path(), {user, orbis::orbisRoutines()});
    }

    oracle::Value value(const std::string& sql, const oracle::Binds& binds = {})
    {
        return session->queryValue(sql, binds);
    }

    // The first column of every row.
    std::vector<oracle::Value> column(const std::string& sql, const oracle::Binds& binds = {})
    {
        std::vector<oracle::Value> values;
        auto cursor = session->query(sql, binds);
        while (cursor.next())
            values.push_back(cursor.value(0));
        return values;
    }

    TemporaryDatabase database;
    std::unique_ptr<oracle::Session> session;
};

// The message of the oracle::Error that run throws; empty (and a test failure) when it succeeds.
template <typename Run> std::string errorOf(Run run, int expectedCode)
{
    try {
        run();
    } catch (const oracle::Error& e) {
        EXPECT_EQ(e.code(), expectedCode) << e.what();
        return e.what();
    }
    ADD_FAILURE() << "no error was raised";
    return {};
}
