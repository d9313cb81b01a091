/*
 * Keeps a Modbus TCP link to one PLC and turns group and item handles into transfers of single
 * registers. read and write take the lock, look up the register, reopen the link if an earlier
 * failure closed it, and hand the library's result to transferred, which decides whether the link
 * is kept. connect, registerOf and transferred take no lock themselves: their callers hold it,
 * except for the constructor, which runs before the object can be shared.
 */
#include "PlcConnection.h"

#include <modbus.h>

#include <cerrno>
#include <charconv>
#include <stdexcept>
#include <utility>

namespace wtclient {

namespace {

constexpr std::uint32_t connectSeconds = 2;
constexpr std::uint32_t transferSeconds = 1;

// Splits at the last colon: "plc1:1502" gives plc1 and 1502, while "plc1" gives plc1 and 502,
// since substr up to npos takes the whole text. "plc1:" is refused because the empty port has no
// digits to parse.
std::pair<std::string, std::string> hostAndPort(const std::string& server)
{
    const auto colon = server.rfind(':');
    std::string host = server.substr(0, colon);
    std::string port = colon == std::string::npos ? "502" : server.substr(colon + 1);
    unsigned number = 0;
    const char* end = port.data() + port.size();
    const auto [stop, error] = std::from_chars(port.data(), end, number);
    if (host.empty() || error != std::errc() || stop != end || number == 0 || number > 65535)
        throw std::runtime_error("server name \"" + server + "\" is not host:port");
    return {std::move(host), std::move(port)};
}

// Exception replies come over a link that still works; anything else leaves the link in doubt.
bool plcRefused(int error)
{
    return error >= EMBXILFUN && error <= EMBXGTAR;
}

} // namespace

PlcConnection::PlcConnection(const std::string& server, TagMap map)
    : map_(std::move(map))
{
    const auto [host, port] = hostAndPort(server);
    modbus_ = modbus_new_tcp_pi(host.c_str(), port.c_str());
    if (!modbus_)
        throw std::runtime_error("cannot set up Modbus TCP to " + server + ": " + modbus_strerror(errno));
    if (!connect()) {
        // modbus_free may change errno, so the cause is saved first. The destructor does not run
        // for a constructor that throws, so the context is freed here.
        const int error = errno;
        modbus_free(modbus_);
        throw std::runtime_error("cannot reach the PLC at " + server + ": " + modbus_strerror(error));
    }
}

PlcConnection::~PlcConnection()
{
    // modbus_free releases the context without closing the socket, so the close has to come first.
    modbus_close(modbus_);
    modbus_free(modbus_);
}

// libmodbus applies the response timeout to the connection attempt as well, so the longer limit is
// set for it and the transfer limit put back whatever the outcome. The constructor reads errno
// after this returns, so nothing that overwrites errno may follow modbus_connect.
bool PlcConnection::connect()
{
    modbus_set_response_timeout(modbus_, connectSeconds, 0);
    connected_ = modbus_connect(modbus_) == 0;
    modbus_set_response_timeout(modbus_, transferSeconds, 0);
    return connected_;
}

std::int32_t PlcConnection::addGroup()
{
    const std::lock_guard lock(mutex_);
    // Indexing inserts an empty item map under the new handle. Groups and items draw on one
    // counter: after group 1, its first item is 2 and the next group 3.
    groups_[nextHandle_];
    return nextHandle_++;
}

bool PlcConnection::removeGroup(std::int32_t group)
{
    const std::lock_guard lock(mutex_);
    return groups_.erase(group) == 1;
}

std::int32_t PlcConnection::addItem(std::int32_t group, const std::string& tag)
{
    const auto reg = map_.find(tag);
    const std::lock_guard lock(mutex_);
    const auto items = groups_.find(group);
    // Checked before the counter moves, so a refused tag or group uses up no handle.
    if (!reg || items == groups_.end())
        return -1;
    items->second[nextHandle_] = *reg;
    return nextHandle_++;
}

bool PlcConnection::removeItem(std::int32_t group, std::int32_t item)
{
    const std::lock_guard lock(mutex_);
    const auto items = groups_.find(group);
    return items != groups_.end() && items->second.erase(item) == 1;
}

// Both handles have to match: an item looked up under another group than its own gives nothing.
std::optional<std::uint16_t> PlcConnection::registerOf(std::int32_t group, std::int32_t item) const
{
    const auto items = groups_.find(group);
    if (items == groups_.end())
        return std::nullopt;
    const auto found = items->second.find(item);
    if (found == items->second.end())
        return std::nullopt;
    return found->second;
}

bool PlcConnection::transferred(int result)
{
    // Both transfers ask for one register, and libmodbus returns the number transferred. On any
    // other result errno is examined, so this has to be called straight after the transfer.
    if (result == 1)
        return true;
    // A late or garbled reply would otherwise be taken for the answer to the next request:
    // the link is dropped and the next call opens a fresh one.
    if (!plcRefused(errno)) {
        modbus_close(modbus_);
        connected_ = false;
    }
    return false;
}

std::optional<std::uint16_t> PlcConnection::read(std::int32_t group, std::int32_t item)
{
    const std::lock_guard lock(mutex_);
    const auto reg = registerOf(group, item);
    // The handles are checked first, so an unknown item never costs a connection attempt.
    if (!reg || (!connected_ && !connect()))
        return std::nullopt;
    std::uint16_t value = 0;
    if (!transferred(modbus_read_registers(modbus_, *reg, 1, &value)))
        return std::nullopt;
    return value;
}

bool PlcConnection::write(std::int32_t group, std::int32_t item, std::uint16_t value)
{
    const std::lock_guard lock(mutex_);
    const auto reg = registerOf(group, item);
    if (!reg || (!connected_ && !connect()))
        return false;
    return transferred(modbus_write_register(modbus_, *reg, value));
}

} // namespace wtclient
