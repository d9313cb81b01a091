#include "Binds.h"

#include "Tokenizer.h"

namespace oracle {

Binds::Binds(std::initializer_list<std::pair<std::string, Value>> items)
{
    for (const auto& [name, value] : items)
        set(name, value);
}

Binds& Binds::set(const std::string& name, Value value)
{
    std::string upper = toUpper(name);
    if (!upper.empty() && upper.front() == ':')
        upper.erase(0, 1);
    for (auto& item : items_) {
        if (item.first == upper) {
            item.second = std::move(value);
            return *this;
        }
    }
    items_.emplace_back(std::move(upper), std::move(value));
    return *this;
}

const Value* Binds::find(const std::string& name) const
{
    const std::string upper = toUpper(name);
    for (const auto& item : items_)
        if (item.first == upper)
            return &item.second;
    return nullptr;
}

} // namespace oracle
