#pragma once
// A conveyor PLC on the network: a Modbus TCP server on 127.0.0.1, on a thread of its own,
// holding the registers of the station's handshake. While the station's ready flag is 1, the
// data-ready flag is 0 and a reading is queued, it puts the reading's character codes into the
// data registers (0 past its end) and sets data-ready; when the ready flag drops to 0 the
// station has taken the reading, and data-ready is cleared then or, as some PLCs do, only once
// the ready flag is back at 1. Serves several clients at once.
#include "Ticker.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct _modbus;
struct _modbus_mapping_t;

namespace devices {

struct PlcRegisters {
    static constexpr std::size_t dataCount = 32;

    std::uint16_t ready = 98;
    std::uint16_t dataReady = 99;
    std::array<std::uint16_t, dataCount> data = [] {
        std::array<std::uint16_t, dataCount> registers{};
        for (std::size_t i = 0; i < dataCount; ++i)
            registers[i] = static_cast<std::uint16_t>(i);
        return registers;
    }();
};

enum class PlcFault {
    None,
    Drop,         // closes each connection that sends a request, unanswered; new ones are accepted
    Silent,       // reads requests and never answers, keeping the connections
    Garbage,      // answers every request with bytes that are no Modbus reply
    BadCharacter, // a reading loaded from now on has a code above 255 in its first data register
    // closes the connection of the request for a reading's second data register, once, then
    // answers as None: the PLC misses a beat while the station reads
    DropOnceMidReading,
    // answers until a reading on offer has been read up to its last data register, then turns to
    // Drop: the PLC goes away between the station's reading and its handshake
    DropAfterReading,
    // the next reading is offered with its data registers still at 0 and written into them once
    // the station has read them up to the last, data-ready staying up: the PLC raises its flag a
    // scan before its data, once
    EmptyReadingOnce,
};

// When the PLC clears data-ready for a reading the station has taken.
enum class PlcWithdrawal {
    WhenTaken,        // as soon as the ready flag drops
    WhenReadyAgain,   // at its first scan with the ready flag, having dropped, back at 1
};

class PlcSimulator {
public:
    // Port 0 picks a free port. Throws std::system_error when it cannot listen and
    // std::invalid_argument for a reading longer than the data registers.
    explicit PlcSimulator(std::vector<std::string> readings = {}, PlcRegisters registers = {},
                          std::uint16_t port = 0);
    ~PlcSimulator();
    PlcSimulator(const PlcSimulator&) = delete;
    PlcSimulator& operator=(const PlcSimulator&) = delete;

    // Known from construction, before start.
    std::uint16_t port() const { return port_; }
    const PlcRegisters& registers() const { return registers_; }

    void start();
    void stop();
    bool running() const { return running_; }

    // Thread-safe, also while running. Throws std::invalid_argument for more than 32 characters.
    void queueReading(const std::string& reading);
    void setFault(PlcFault fault) { fault_ = fault; }
    void setWithdrawal(PlcWithdrawal withdrawal) { withdrawal_ = withdrawal; }

    // Throws std::out_of_range for a register the PLC does not hold.
    std::uint16_t registerValue(std::uint16_t reg) const;
    // True once the register holds value; false when it did not within the time.
    bool waitForRegister(std::uint16_t reg, std::uint16_t value, std::chrono::milliseconds limit) const;
    std::size_t readingsTaken() const;
    std::size_t connectionsAccepted() const { return accepted_; }

private:
    void run();
    void accept();
    void serve(int client);
    void closeClient(int client);
    // At the PLC's scan, or after a request.
    void handshake(bool scan);
    void writeData(const std::string& reading);
    bool readsDataOnOffer(const std::uint8_t* request, std::uint16_t reg) const;

    PlcRegisters registers_;
    Ticker ticker_;
    _modbus* modbus_ = nullptr;
    _modbus_mapping_t* mapping_ = nullptr;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::vector<int> clients_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<std::string> queued_;
    std::size_t taken_ = 0;
    // Only the PLC's thread uses these two. The reading on offer has been taken by the station.
    bool offerTaken_ = false;
    // The reading on offer whose data registers are not written yet.
    std::optional<std::string> unwritten_;

    std::atomic<PlcFault> fault_{PlcFault::None};
    std::atomic<PlcWithdrawal> withdrawal_{PlcWithdrawal::WhenTaken};
    std::atomic<bool> running_{false};
    std::atomic<std::size_t> accepted_{0};
    std::thread thread_;
};

} // namespace devices
