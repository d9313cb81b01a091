#pragma once
// The connections of the process by database name. Queries name their connection ("Data_Base",
// sometimes written "data_base"): names are compared without regard to case. Connections
// register themselves for their lifetime.
#include <QString>

class TDatabase;

// The name of the module's one connection, on which every query of the module runs.
inline const QString kDataBase = QStringLiteral("Data_Base");

// Throws EDatabaseError when another connection already has the name.
void registerDatabase(TDatabase& database);
void unregisterDatabase(TDatabase& database);
// Nullptr when no connection has the name.
TDatabase* findDatabase(const QString& name);
// The connection of that name; EDatabaseError when there is none.
TDatabase& databaseNamed(const QString& name);
