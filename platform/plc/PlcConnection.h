#pragma once
// One connection to a PLC over Modbus TCP with its groups and items. Calls on one connection
// take its lock, so the station's window thread and reading thread can share it.
#include "TagMap.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

struct _modbus;

namespace wtclient {

class PlcConnection {
public:
    // server is "host:port" or "host" (port 502). Throws std::runtime_error when it is not,
    // or when the PLC cannot be reached within the connect time.
    PlcConnection(const std::string& server, TagMap map);
    ~PlcConnection();
    PlcConnection(const PlcConnection&) = delete;
    PlcConnection& operator=(const PlcConnection&) = delete;

    // The map does not change after construction, so it is read without the lock.
    const TagMap& map() const { return map_; }

    std::int32_t addGroup();
    bool removeGroup(std::int32_t group);
    // -1 for an unknown group or a tag that is not in the map.
    std::int32_t addItem(std::int32_t group, const std::string& tag);
    bool removeItem(std::int32_t group, std::int32_t item);

    // Empty for an unknown item or a transfer that failed.
    std::optional<std::uint16_t> read(std::int32_t group, std::int32_t item);
    bool write(std::int32_t group, std::int32_t item, std::uint16_t value);

private:
    bool connect();
    std::optional<std::uint16_t> registerOf(std::int32_t group, std::int32_t item) const;
    bool transferred(int result);

    std::mutex mutex_;
    _modbus* modbus_ = nullptr;
    bool connected_ = false;
    TagMap map_;
    // Group handle to its items, each item handle to its register.
    std::map<std::int32_t, std::map<std::int32_t, std::uint16_t>> groups_;
    std::int32_t nextHandle_ = 1;
};

} // namespace wtclient
