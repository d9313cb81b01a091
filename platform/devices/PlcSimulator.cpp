#include "PlcSimulator.h"

#include "LoopbackListener.h"

#include <modbus.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace devices {

namespace {

using namespace std::chrono_literals;

// The handshake is also looked at between requests, for readings queued while the station waits.
constexpr auto handshakeInterval = 10ms;

// A transaction id no request carries and text where the function code and data belong.
constexpr std::string_view garbage("\xde\xad\xbe\xef\x00\x09not modbus", 16);

void checkLength(const std::string& reading)
{
    if (reading.size() > PlcRegisters::dataCount)
        throw std::invalid_argument("a reading has at most 32 characters: \"" + reading + "\"");
}

int registerCount(const PlcRegisters& r)
{
    return std::max({r.ready, r.dataReady, *std::max_element(r.data.begin(), r.data.end())}) + 1;
}

} // namespace

PlcSimulator::PlcSimulator(std::vector<std::string> readings, PlcRegisters registers, std::uint16_t port)
    : registers_(registers)
    , ticker_(handshakeInterval)
{
    std::for_each(readings.begin(), readings.end(), checkLength);
    queued_.assign(std::make_move_iterator(readings.begin()), std::make_move_iterator(readings.end()));
    const LoopbackListener listener = listenOnLoopback(port);
    listener_ = listener.fd;
    port_ = listener.port;
    // The context only frames requests and replies on sockets this class accepts.
    modbus_ = modbus_new_tcp("127.0.0.1", port_);
    mapping_ = modbus_mapping_new(0, 0, registerCount(registers_), 0);
    if (!modbus_ || !mapping_) {
        const int error = errno;
        modbus_free(modbus_);
        modbus_mapping_free(mapping_);
        ::close(listener_);
        throw std::system_error(error, std::generic_category(), "libmodbus");
    }
    // A client that stops halfway through a request holds the server up for this long at most.
    modbus_set_indication_timeout(modbus_, 1, 0);
}

PlcSimulator::~PlcSimulator()
{
    stop();
    for (int client : clients_)
        ::close(client);
    ::close(listener_);
    modbus_free(modbus_);
    modbus_mapping_free(mapping_);
}

void PlcSimulator::start()
{
    if (thread_.joinable())
        return;
    running_ = true;
    thread_ = std::thread([this] { run(); });
}

void PlcSimulator::stop()
{
    ticker_.stop();
    if (thread_.joinable())
        thread_.join();
    running_ = false;
}

void PlcSimulator::queueReading(const std::string& reading)
{
    checkLength(reading);
    const std::lock_guard lock(mutex_);
    queued_.push_back(reading);
}

std::uint16_t PlcSimulator::registerValue(std::uint16_t reg) const
{
    const std::lock_guard lock(mutex_);
    if (reg >= mapping_->nb_registers)
        throw std::out_of_range("the PLC holds no register " + std::to_string(reg));
    return mapping_->tab_registers[reg];
}

bool PlcSimulator::waitForRegister(std::uint16_t reg, std::uint16_t value, std::chrono::milliseconds limit) const
{
    std::unique_lock lock(mutex_);
    if (reg >= mapping_->nb_registers)
        throw std::out_of_range("the PLC holds no register " + std::to_string(reg));
    return changed_.wait_for(lock, limit, [&] { return mapping_->tab_registers[reg] == value; });
}

std::size_t PlcSimulator::readingsTaken() const
{
    const std::lock_guard lock(mutex_);
    return taken_;
}

void PlcSimulator::run()
{
    std::vector<int> readable;
    while (!ticker_.stopped()) {
        std::vector<int> fds{listener_};
        fds.insert(fds.end(), clients_.begin(), clients_.end());
        const bool tick = ticker_.wait(fds, readable);
        for (int fd : readable) {
            if (fd == listener_)
                accept();
            else
                serve(fd);
        }
        if (tick) {
            const std::lock_guard lock(mutex_);
            handshake(true);
        }
        changed_.notify_all();
    }
    running_ = false;
}

void PlcSimulator::accept()
{
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0)
        return;
    clients_.push_back(fd);
    ++accepted_;
}

void PlcSimulator::serve(int client)
{
    std::uint8_t request[MODBUS_TCP_MAX_ADU_LENGTH];
    modbus_set_socket(modbus_, client);
    const int length = modbus_receive(modbus_, request);
    // Gone, or not speaking Modbus: either way nothing more is read from it.
    if (length < 0) {
        closeClient(client);
        return;
    }
    if (length == 0)
        return;
    if (fault_ == PlcFault::DropOnceMidReading && readsDataOnOffer(request, registers_.data[1])) {
        fault_ = PlcFault::None;
        closeClient(client);
        return;
    }
    switch (fault_.load()) {
    case PlcFault::Drop:
        closeClient(client);
        return;
    case PlcFault::Silent:
        return;
    case PlcFault::Garbage:
        ::send(client, garbage.data(), garbage.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        return;
    case PlcFault::None:
    case PlcFault::BadCharacter:
    case PlcFault::DropOnceMidReading:
    case PlcFault::DropAfterReading:
    case PlcFault::EmptyReadingOnce:
        break;
    }
    const bool readsLastData = readsDataOnOffer(request, registers_.data.back());
    if (fault_ == PlcFault::DropAfterReading && readsLastData)
        fault_ = PlcFault::Drop;
    const std::lock_guard lock(mutex_);
    // A client gone before its reply is noticed by the next receive.
    modbus_reply(modbus_, request, length, mapping_);
    if (unwritten_ && readsLastData) {
        writeData(*unwritten_);
        unwritten_.reset();
    }
    handshake(false);
}

// Only this thread changes the registers: it reads them without the lock.
bool PlcSimulator::readsDataOnOffer(const std::uint8_t* request, std::uint16_t reg) const
{
    const int header = modbus_get_header_length(modbus_);
    if (request[header] != MODBUS_FC_READ_HOLDING_REGISTERS || mapping_->tab_registers[registers_.dataReady] != 1)
        return false;
    const int first = request[header + 1] << 8 | request[header + 2];
    const int count = request[header + 3] << 8 | request[header + 4];
    return first <= reg && reg < first + count;
}

void PlcSimulator::closeClient(int client)
{
    ::close(client);
    clients_.erase(std::find(clients_.begin(), clients_.end(), client));
}

// One step of the handshake a call: a reading withdrawn is followed by the next one a call later.
// A ready flag back at 1 is seen at the PLC's scan only, as a PLC that is told by its program.
void PlcSimulator::handshake(bool scan)
{
    std::uint16_t* r = mapping_->tab_registers;
    if (r[registers_.dataReady] == 0) {
        if (r[registers_.ready] == 1 && !queued_.empty()) {
            const std::string reading = std::move(queued_.front());
            queued_.pop_front();
            offerTaken_ = false;
            PlcFault empty = PlcFault::EmptyReadingOnce;
            if (fault_.compare_exchange_strong(empty, PlcFault::None)) {
                writeData({});
                unwritten_ = reading;
            } else {
                writeData(reading);
            }
            r[registers_.dataReady] = 1;
        }
        return;
    }
    if (r[registers_.ready] == 0 && !offerTaken_) {
        offerTaken_ = true;
        ++taken_;
        // The station took the offer before its data came: that reading is gone with it.
        unwritten_.reset();
    }
    const bool withdraw =
        withdrawal_ == PlcWithdrawal::WhenTaken ? r[registers_.ready] == 0 : scan && r[registers_.ready] == 1;
    if (offerTaken_ && withdraw)
        r[registers_.dataReady] = 0;
}

void PlcSimulator::writeData(const std::string& reading)
{
    std::uint16_t* r = mapping_->tab_registers;
    for (std::size_t i = 0; i < PlcRegisters::dataCount; ++i)
        r[registers_.data[i]] = i < reading.size() ? static_cast<unsigned char>(reading[i]) : 0;
    if (fault_ == PlcFault::BadCharacter)
        r[registers_.data[0]] += 256;
}

} // namespace devices
