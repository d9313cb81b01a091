#pragma once
// Stored functions, procedures and package variables of the database, written in C++.
// A registry is handed to every session that opens the database; the statements those
// sessions run call into it by name (schema.package.name, with or without the schema).
#include "Value.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oracle {

class CallContext;

enum class RoutineKind { Function, Procedure };

using RoutineBody = std::function<Value(CallContext&, const std::vector<Value>& args)>;
// Throws oracle::Error when the password is wrong or the role unknown.
using RoleVerifier = std::function<void(CallContext&, const std::string& role, const std::string& password)>;

struct Routine {
    std::string name; // SCHEMA.NAME or SCHEMA.PACKAGE.NAME, upper case
    RoutineKind kind = RoutineKind::Function;
    int minArgs = 0;
    int maxArgs = 0;
    // Functions that change data make the statement calling them run as a write.
    bool writes = false;
    RoutineBody body;
};

class RoutineRegistry {
public:
    void addFunction(const std::string& name, int minArgs, int maxArgs, RoutineBody body, bool writes = false);
    void addProcedure(const std::string& name, int minArgs, int maxArgs, RoutineBody body);
    void addPackageVariable(const std::string& name, Value initial);
    void setRoleVerifier(RoleVerifier verifier);

    // Resolves a dotted name as written in a statement. Names that start with a schema must
    // match in full; shorter ones match the one routine whose name ends with them, as a public
    // synonym would. Nullptr when nothing (or more than one routine) matches.
    const Routine* findRoutine(const std::vector<std::string>& upperParts) const;
    const Routine* findRoutine(const std::string& fullName) const;
    std::optional<std::string> findPackageVariable(const std::vector<std::string>& upperParts) const;

    const std::map<std::string, Value>& packageVariables() const { return packageVariables_; }
    const RoleVerifier& roleVerifier() const { return roleVerifier_; }
    const std::vector<std::string>& schemas() const { return schemas_; }
    void setSchemas(std::vector<std::string> upperSchemas) { schemas_ = std::move(upperSchemas); }
    bool isSchema(const std::string& upperName) const;

private:
    template <typename Map>
    static std::optional<std::string> resolve(const Map& map, const std::vector<std::string>& parts, bool startsWithSchema);

    std::map<std::string, Routine> routines_;
    std::map<std::string, Value> packageVariables_;
    RoleVerifier roleVerifier_;
    std::vector<std::string> schemas_{"ORBIS", "ORBIS_FIS", "ORBIS_PCP", "ORBIS_VEN", "ORBIS_MAT", "ORBIS_PEC"};
};

} // namespace oracle
