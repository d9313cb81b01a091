#pragma once
// Values for the named parameters of one statement (":empresa", ":1"), matched without regard to case.
#include "Value.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace oracle {

class Binds {
public:
    Binds() = default;
    Binds(std::initializer_list<std::pair<std::string, Value>> items);

    // Replaces the value of a name already set.
    Binds& set(const std::string& name, Value value);
    // The value bound to a parameter name (any case), or null when not bound.
    const Value* find(const std::string& name) const;
    bool empty() const { return items_.empty(); }

private:
    std::vector<std::pair<std::string, Value>> items_; // names in upper case
};

} // namespace oracle
