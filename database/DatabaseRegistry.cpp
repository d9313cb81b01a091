#include "DatabaseRegistry.h"

#include "EDatabaseError.h"
#include "TDatabase.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

std::mutex registryMutex;

std::vector<TDatabase*>& databases()
{
    static std::vector<TDatabase*> registered;
    return registered;
}

TDatabase* findLocked(const QString& name)
{
    for (TDatabase* database : databases())
        if (database->DatabaseName().compare(name, Qt::CaseInsensitive) == 0)
            return database;
    return nullptr;
}

} // namespace

void registerDatabase(TDatabase& database)
{
    std::lock_guard lock(registryMutex);
    if (findLocked(database.DatabaseName()))
        throw EDatabaseError(
            QStringLiteral("Já existe um banco de dados com o nome '%1'").arg(database.DatabaseName()));
    databases().push_back(&database);
}

void unregisterDatabase(TDatabase& database)
{
    std::lock_guard lock(registryMutex);
    std::erase(databases(), &database);
}

TDatabase* findDatabase(const QString& name)
{
    std::lock_guard lock(registryMutex);
    return findLocked(name);
}

TDatabase& databaseNamed(const QString& name)
{
    TDatabase* found = findDatabase(name);
    if (!found)
        throw EDatabaseError(QStringLiteral("Banco de dados '%1' não encontrado").arg(name));
    return *found;
}
