// The C boundary: handles to connections, results to status codes. No exception leaves here.
#include "WTClient.h"

#include "PlcConnection.h"
#include "Timestamp.h"

#include <charconv>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

using wtclient::PlcConnection;

constexpr int32_t failed = 1;

// Guards the map and the counter for lookups, insertions and removals. Reads and writes to a PLC
// run outside it, so a slow PLC does not hold up calls on other connections.
std::mutex connectionsMutex;
std::map<int32_t, std::shared_ptr<PlcConnection>> connections;
int32_t nextConnection = 1;

// Held by the caller for the whole call, so a DisconnectOPC from another thread cannot free it.
std::shared_ptr<PlcConnection> connection(int32_t handle)
{
    const std::lock_guard lock(connectionsMutex);
    const auto found = connections.find(handle);
    return found == connections.end() ? nullptr : found->second;
}

bool validName(const char* name)
{
    // An empty name passes here. It fails later where it matters: the connection refuses an empty
    // host, and the tag map holds no empty name.
    return name && std::strlen(name) <= WTCLIENT_NAME_MAX;
}

// Copies text with its terminator when it fits; otherwise leaves an empty text.
bool copyOut(const std::string& text, char* buffer, int32_t size)
{
    if (!buffer || size <= 0)
        return false;
    // The terminator needs a byte of its own: "65535" fits a buffer of 6 but not one of 5.
    if (text.size() >= static_cast<std::size_t>(size)) {
        buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

} // namespace

extern "C" {

int32_t ConnectOPC(const char* /*machineName*/, const char* serverName, int32_t /*flag*/)
{
    if (!validName(serverName))
        return -1;
    try {
        // Built before the lock is taken, because connecting can wait on the network. The tag map
        // is loaded anew for each connection, so an edited file takes effect at the next
        // ConnectOPC and leaves open connections as they are.
        auto plc = std::make_shared<PlcConnection>(serverName, wtclient::TagMap::load(wtclient::tagMapPath()));
        const std::lock_guard lock(connectionsMutex);
        connections[nextConnection] = std::move(plc);
        return nextConnection++;
    } catch (const std::exception& e) {
        // The handle alone cannot say why; whoever runs the station reads it here.
        std::cerr << "WTClient: " << e.what() << '\n';
        return -1;
    }
}

int32_t AddOPCGroup(int32_t handle, const char* groupName, int32_t* /*updateRate*/, float* /*deadBand*/)
{
    const auto plc = connection(handle);
    // A null group name counts as empty and is accepted. The name is only checked for length, not
    // kept; the handle alone identifies the group.
    if (!plc || !validName(groupName ? groupName : ""))
        return -1;
    return plc->addGroup();
}

int32_t NumberOfOPCItems(int32_t handle)
{
    const auto plc = connection(handle);
    return plc ? static_cast<int32_t>(plc->map().tags().size()) : -1;
}

int32_t GetOPCItemName(int32_t handle, int32_t index, char* name, int32_t size)
{
    const auto plc = connection(handle);
    if (!plc || index < 0 || static_cast<std::size_t>(index) >= plc->map().tags().size()) {
        // Empties the caller's buffer so that it does not keep an earlier name.
        copyOut({}, name, size);
        return failed;
    }
    return copyOut(plc->map().tags()[static_cast<std::size_t>(index)].name, name, size) ? 0 : failed;
}

int32_t AddOPCItem(int32_t handle, int32_t group, const char* tagName)
{
    const auto plc = connection(handle);
    if (!plc || !validName(tagName))
        return -1;
    return plc->addItem(group, tagName);
}

int32_t ReadOPCItem(int32_t handle, int32_t group, int32_t item, char* value, int32_t size, int64_t* timestamp,
                    int32_t* quality)
{
    const auto plc = connection(handle);
    // An unknown connection gives an empty result, as a failed read does, so both go on to set the
    // outputs below.
    const auto read = plc ? plc->read(group, item) : std::nullopt;
    // Taken after the transfer, and set even when the read failed.
    if (timestamp)
        *timestamp = wtclient::nowMilliseconds();
    // copyOut stands first so that it runs even after a failed read and empties the buffer; with
    // the operands swapped, an old value would stay there. A value that does not fit also counts
    // as a failure.
    const bool ok = copyOut(read ? std::to_string(*read) : std::string(), value, size) && read;
    if (quality)
        *quality = ok ? WTCLIENT_QUALITY_GOOD : 0;
    return ok ? 0 : failed;
}

int32_t ConvertFileTimeToVBDate(int64_t timestamp, double* date)
{
    if (!date)
        return failed;
    *date = wtclient::dayCount(timestamp);
    return 0;
}

int32_t WriteOPCItem(int32_t handle, int32_t group, int32_t item, const char* value, int32_t /*flag*/)
{
    const auto plc = connection(handle);
    if (!plc || !value)
        return failed;
    uint16_t number = 0;
    const char* end = value + std::strlen(value);
    const auto [stop, error] = std::from_chars(value, end, number);
    // Only a complete 16-bit number goes on to the PLC: "65536", "-1", "12.5" and an empty text
    // all end here.
    if (value == end || error != std::errc() || stop != end)
        return failed;
    return plc->write(group, item, number) ? 0 : failed;
}

int32_t RemoveOPCItem(int32_t handle, int32_t group, int32_t item)
{
    const auto plc = connection(handle);
    return plc && plc->removeItem(group, item) ? 0 : failed;
}

int32_t RemoveOPCGroup(int32_t handle, int32_t group)
{
    const auto plc = connection(handle);
    return plc && plc->removeGroup(group) ? 0 : failed;
}

int32_t DisconnectOPC(int32_t handle)
{
    const std::lock_guard lock(connectionsMutex);
    // Erasing drops the map's reference. If another call still holds the connection, the link
    // closes when that call ends; otherwise it closes here, under the lock.
    return connections.erase(handle) == 1 ? 0 : failed;
}

} // extern "C"
