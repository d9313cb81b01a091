// The session rows the host leaves for the module: its parameters with overrides replacing in
// place or added at the end, written as "*BDE*" rows in order, replacing rows a previous host
// left, leaving every other row alone.
#include "SessionRows.h"

#include "OrbisDatabase.h"
#include "Session.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SessionRows, overridesReplaceInPlaceOrAreAdded)
{
    SessionParameters parameters = defaultSessionParameters(QStringLiteral("/var/plant.db"), QStringLiteral("ORBIS"));
    // Taken before the overrides, so the positions below do not depend on how many default
    // parameters there are.
    const qsizetype count = qsizetype(parameters.size());

    // "language" in lower case must find the existing LANGUAGE, while ROLE matches nothing and has
    // to be added.
    overrideSessionParameters(parameters, {{QStringLiteral("language"), QStringLiteral("3")},
                                           {QStringLiteral("ROLE"), QStringLiteral("operador")}});

    // Two overrides make the list grow by one: the first replaces a value, the second adds an
    // entry.
    ASSERT_EQ(qsizetype(parameters.size()), count + 1);
    EXPECT_EQ(parameters[0], (std::pair{QStringLiteral("SERVER NAME"), QStringLiteral("/var/plant.db")}));
    EXPECT_EQ(parameters[1], (std::pair{QStringLiteral("USER NAME"), QStringLiteral("ORBIS")}));
    // LANGUAGE is the last default and stays there, with its own spelling and not that of the
    // override.
    EXPECT_EQ(parameters[count - 1], (std::pair{QStringLiteral("LANGUAGE"), QStringLiteral("3")}));
    EXPECT_EQ(parameters[count], (std::pair{QStringLiteral("ROLE"), QStringLiteral("operador")}));
    for (const auto& [name, value] : parameters)
        EXPECT_NE(name, QStringLiteral("PASSWORD"));
}

TEST(SessionRows, writtenInOrderReplacingLeftovers)
{
    QTemporaryDir folder;
    auto session = orbis::openOrbisDatabase(folder.filePath(QStringLiteral("plant.db")).toStdString(), "ORBIS", false);
    // Left over with value 2 and number 1. The new LANGUAGE row must take its place, not stand
    // beside it.
    session->execute("insert into orbis.orbis_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 1)");
    // Has no "*BDE*" prefix, so it must survive. Its number 9 sorts it after the new rows.
    session->execute("insert into orbis.orbis_session (name, c_value, n_value) values ('OTHER', 'x', 9)");

    writeSessionRows(*session, {{QStringLiteral("SERVER NAME"), QStringLiteral("/var/plant.db")},
                                {QStringLiteral("LANGUAGE"), QStringLiteral("3")}});

    std::vector<std::string> rows;
    // Sorting by n_value shows the order of writing, because the rows are numbered from 1 in the
    // order they are passed.
    oracle::Cursor cursor = session->query("select name, c_value, n_value from orbis.orbis_session order by n_value");
    while (cursor.next())
        rows.push_back(cursor.row()[0].asText() + "=" + cursor.row()[1].asText() + "@" +
                       std::to_string(cursor.row()[2].asInteger()));
    // LANGUAGE went from value 2 at number 1 to value 3 at number 2, so the old row is gone and
    // not just updated in its value.
    EXPECT_EQ(rows, (std::vector<std::string>{"*BDE*SERVER NAME=/var/plant.db@1", "*BDE*LANGUAGE=3@2", "OTHER=x@9"}));
}

} // namespace
