#pragma once
// The session parameters the host leaves for the module in orbis.orbis_session: one row per
// parameter, named "*BDE*" + the parameter's name, its value in c_value and its position in
// n_value. The module reads and deletes them in DBSync. No password is written: the module
// adopts the host's session and never logs in with these.
#include <QString>

#include <utility>
#include <vector>

namespace oracle {
class Session;
}

using SessionParameters = std::vector<std::pair<QString, QString>>;

// The host's parameters for a database file and user: server name (the file), user name, the
// connection settings the module's connection is configured with, company 1 and language 1.
SessionParameters defaultSessionParameters(const QString& databasePath, const QString& user);

// Each override replaces the value of the parameter of that name (without regard to case) in
// place, or is added at the end.
void overrideSessionParameters(SessionParameters& parameters, const SessionParameters& overrides);

// Replaces every "*BDE*" row, left over by a host that ended before DBSync, with these, in one
// transaction.
void writeSessionRows(oracle::Session& session, const SessionParameters& parameters);
