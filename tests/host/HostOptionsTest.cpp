// The host's command line: defaults, each option, and a clear message for every mistake.
#include "HostOptions.h"

#include <gtest/gtest.h>

namespace {

// Each of the three parses fills a fresh HostOptions, so a value left by one cannot satisfy the
// checks of the next. The database file is the only argument of the first parse, which makes all
// its other fields defaults.
TEST(HostOptions, defaultsAndEveryOption)
{
    HostOptions defaults;
    QString error;
    ASSERT_TRUE(parseHostOptions({QStringLiteral("var/station.db")}, defaults, error)) << error.toStdString();
    EXPECT_EQ(defaults.databasePath, QStringLiteral("var/station.db"));
    EXPECT_TRUE(defaults.modulePath.isEmpty());
    EXPECT_TRUE(defaults.workstation.isEmpty());
    EXPECT_EQ(defaults.user, QStringLiteral("ORBIS"));
    EXPECT_FALSE(defaults.headless);
    EXPECT_FALSE(defaults.modeless);
    // An unset timer is an empty optional and not zero, so "no timer given" stays distinct from
    // any number of seconds.
    EXPECT_FALSE(defaults.closeAfterSeconds.has_value());
    EXPECT_FALSE(defaults.restartEverySeconds.has_value());
    EXPECT_FALSE(defaults.help);
    EXPECT_TRUE(defaults.screenshotPath.isEmpty());
    EXPECT_TRUE(defaults.line.isEmpty());
    EXPECT_FALSE(defaults.start);

    HostOptions help;
    // Help is accepted without a database file, while an empty argument list is refused in
    // mistakesAreNamed, so the count of files must not be enforced once help is asked for.
    ASSERT_TRUE(parseHostOptions({QStringLiteral("--help")}, help, error)) << error.toStdString();
    EXPECT_TRUE(help.help);

    HostOptions all;
    // The session option comes twice to show that its values add up instead of replacing each
    // other. Spaces around the second name and around the line are there to be trimmed.
    ASSERT_TRUE(parseHostOptions({QStringLiteral("--module"), QStringLiteral("/opt/m.so"), QStringLiteral("--workstation"),
                                  QStringLiteral("linha07"), QStringLiteral("--user"), QStringLiteral("operador"),
                                  QStringLiteral("--headless"), QStringLiteral("--modeless"), QStringLiteral("--close-after"),
                                  QStringLiteral("1.5"), QStringLiteral("--restart-every"), QStringLiteral("0.5"),
                                  QStringLiteral("--screenshot"), QStringLiteral("s.png"),
                                  QStringLiteral("--session"), QStringLiteral("LANGUAGE=3"), QStringLiteral("--session"),
                                  QStringLiteral(" DEFAULT COMPANY =a=b"), QStringLiteral("--line"),
                                  QStringLiteral(" Desossa 01 - Balança Serial "), QStringLiteral("--start"),
                                  QStringLiteral("plant.db")},
                                 all, error))
        << error.toStdString();
    EXPECT_EQ(all.modulePath, QStringLiteral("/opt/m.so"));
    EXPECT_EQ(all.workstation, QStringLiteral("linha07"));
    EXPECT_EQ(all.user, QStringLiteral("operador"));
    EXPECT_TRUE(all.headless);
    EXPECT_TRUE(all.modeless);
    // Comparing the optional with a number also fails when it is empty, so no separate has_value
    // check is needed. Both 1.5 and 0.5 are exact in binary, so plain equality holds.
    EXPECT_EQ(all.closeAfterSeconds, 1.5);
    EXPECT_EQ(all.restartEverySeconds, 0.5);
    EXPECT_EQ(all.screenshotPath, QStringLiteral("s.png"));
    // Pairs keep the order of the command line. Only the first equals sign separates: " DEFAULT
    // COMPANY =a=b" gives the trimmed name "DEFAULT COMPANY" and the value "a=b".
    const std::vector<std::pair<QString, QString>> session{{QStringLiteral("LANGUAGE"), QStringLiteral("3")},
                                                           {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("a=b")}};
    EXPECT_EQ(all.sessionParameters, session);
    EXPECT_EQ(all.line, QStringLiteral("Desossa 01 - Balança Serial"));
    EXPECT_TRUE(all.start);
}

// Messages are compared whole, so a change of wording in the parser has to be made in this table
// too.
TEST(HostOptions, mistakesAreNamed)
{
    struct Case {
        const char* name;
        QStringList arguments;
        QString error;
    };
    // Messages quote the argument as typed: " =3" keeps its leading space although the name is
    // empty once trimmed. "-1" after --close-after is taken as that option's value, not as an
    // unknown option. Zero is refused for --restart-every, whose message asks for a positive
    // number.
    const Case cases[] = {
        {"no database", {}, QStringLiteral("expected one database file, got 0 arguments")},
        {"two databases", {QStringLiteral("a.db"), QStringLiteral("b.db")},
         QStringLiteral("expected one database file, got 2 arguments")},
        {"unknown option", {QStringLiteral("--fast"), QStringLiteral("a.db")}, QStringLiteral("Unknown option 'fast'.")},
        {"session without equals", {QStringLiteral("--session"), QStringLiteral("LANGUAGE"), QStringLiteral("a.db")},
         QStringLiteral("--session expects NAME=VALUE, got \"LANGUAGE\"")},
        {"session without name", {QStringLiteral("--session"), QStringLiteral(" =3"), QStringLiteral("a.db")},
         QStringLiteral("--session expects NAME=VALUE, got \" =3\"")},
        {"close-after not a number", {QStringLiteral("--close-after"), QStringLiteral("soon"), QStringLiteral("a.db")},
         QStringLiteral("--close-after expects a number of seconds, got \"soon\"")},
        {"close-after negative", {QStringLiteral("--close-after"), QStringLiteral("-1"), QStringLiteral("a.db")},
         QStringLiteral("--close-after expects a number of seconds, got \"-1\"")},
        {"restart-every zero", {QStringLiteral("--restart-every"), QStringLiteral("0"), QStringLiteral("a.db")},
         QStringLiteral("--restart-every expects a positive number of seconds, got \"0\"")},
        {"restart-every not a number", {QStringLiteral("--restart-every"), QStringLiteral("often"), QStringLiteral("a.db")},
         QStringLiteral("--restart-every expects a positive number of seconds, got \"often\"")},
        {"blank line", {QStringLiteral("--line"), QStringLiteral("  "), QStringLiteral("a.db")},
         QStringLiteral("--line needs a line description")},
        {"line without text", {QStringLiteral("a.db"), QStringLiteral("--line")}, QStringLiteral("Missing value after '--line'.")},
        {"blank user", {QStringLiteral("--user"), QStringLiteral(" "), QStringLiteral("a.db")},
         QStringLiteral("--user needs a name")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Options and error are new for each case, so a message left by the case before cannot
        // make this one pass.
        HostOptions options;
        QString error;
        // EXPECT instead of ASSERT lets the remaining cases run after one fails; the trace names
        // the one that did.
        EXPECT_FALSE(parseHostOptions(c.arguments, options, error));
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
