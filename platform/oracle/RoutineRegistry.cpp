#include "RoutineRegistry.h"

#include "Tokenizer.h"

#include <algorithm>

namespace oracle {

void RoutineRegistry::addFunction(const std::string& name, int minArgs, int maxArgs, RoutineBody body, bool writes)
{
    const std::string upper = toUpper(name);
    routines_[upper] = Routine{upper, RoutineKind::Function, minArgs, maxArgs, writes, std::move(body)};
}

void RoutineRegistry::addProcedure(const std::string& name, int minArgs, int maxArgs, RoutineBody body)
{
    const std::string upper = toUpper(name);
    routines_[upper] = Routine{upper, RoutineKind::Procedure, minArgs, maxArgs, true, std::move(body)};
}

void RoutineRegistry::addPackageVariable(const std::string& name, Value initial)
{
    packageVariables_[toUpper(name)] = std::move(initial);
}

void RoutineRegistry::setRoleVerifier(RoleVerifier verifier)
{
    roleVerifier_ = std::move(verifier);
}

bool RoutineRegistry::isSchema(const std::string& upperName) const
{
    return std::find(schemas_.begin(), schemas_.end(), upperName) != schemas_.end();
}

template <typename Map>
std::optional<std::string> RoutineRegistry::resolve(const Map& map, const std::vector<std::string>& parts,
                                                    bool startsWithSchema)
{
    if (parts.empty())
        return std::nullopt;
    std::string joined = parts.front();
    for (size_t i = 1; i < parts.size(); ++i)
        joined += "." + parts[i];
    if (map.count(joined))
        return joined;
    if (startsWithSchema)
        return std::nullopt;
    const std::string suffix = "." + joined;
    std::optional<std::string> found;
    for (const auto& entry : map) {
        const std::string& name = entry.first;
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            if (found)
                return std::nullopt;
            found = name;
        }
    }
    return found;
}

const Routine* RoutineRegistry::findRoutine(const std::vector<std::string>& upperParts) const
{
    auto name = resolve(routines_, upperParts, !upperParts.empty() && isSchema(upperParts.front()));
    return name ? &routines_.at(*name) : nullptr;
}

const Routine* RoutineRegistry::findRoutine(const std::string& fullName) const
{
    auto it = routines_.find(fullName);
    return it == routines_.end() ? nullptr : &it->second;
}

std::optional<std::string> RoutineRegistry::findPackageVariable(const std::vector<std::string>& upperParts) const
{
    return resolve(packageVariables_, upperParts, !upperParts.empty() && isSchema(upperParts.front()));
}

} // namespace oracle
