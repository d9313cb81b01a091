#pragma once
// A label printer on the network: a TCP server on 127.0.0.1, like a printer's raw port, on a
// thread of its own. What one connection sends until it closes is one job, kept byte for byte as
// job-0001.zpl, job-0002.zpl, ... in its folder. A connection that starts with ~HS gets the host
// status answer; a job of nothing but ~HS is a status query, not a label.
#include "HostStatus.h"
#include "Ticker.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devices {

struct PrintedJob {
    std::size_t number;
    std::filesystem::path file;
    std::size_t bytes;
    bool cut; // longer than the limit: only the first bytes were kept
};

struct PrinterLimits {
    std::size_t maxJobBytes = 16 * 1024 * 1024;
    std::chrono::milliseconds idleTimeout{10'000};
};

class VirtualLabelPrinter {
public:
    // Creates the folder; numbering starts at job-0001 and replaces files of an earlier run.
    // Port 0 picks a free port. Throws std::system_error or
    // std::filesystem::filesystem_error when it cannot listen or create the folder.
    VirtualLabelPrinter(std::filesystem::path folder, PrinterLimits limits = {}, std::uint16_t port = 0);
    ~VirtualLabelPrinter();
    VirtualLabelPrinter(const VirtualLabelPrinter&) = delete;
    VirtualLabelPrinter& operator=(const VirtualLabelPrinter&) = delete;

    std::uint16_t port() const { return port_; }

    // Called on the printer's thread after each job is written.
    void onJob(std::function<void(const PrintedJob&)> callback);
    void setFlags(const PrinterFlags& flags);

    void start();
    // Keeps what open connections sent as jobs, closes them and stops listening.
    void stop();

    std::vector<PrintedJob> jobs() const;
    // True once at least n jobs are kept; false when the timeout passes first.
    bool waitForJobs(std::size_t n, std::chrono::milliseconds timeout) const;

private:
    struct Connection {
        int fd;
        std::string data;
        bool cut = false;
        bool queried = false; // its leading ~HS already answered
        std::chrono::steady_clock::time_point lastHeard;
    };

    void run();
    void accept();
    // False once the connection has ended.
    bool receive(Connection& c);
    void answerStatusQuery(Connection& c);
    void finish(Connection& c);
    void closeListener();

    std::filesystem::path folder_;
    PrinterLimits limits_;
    Ticker ticker_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::vector<Connection> connections_;
    std::thread thread_;

    mutable std::mutex mutex_;
    mutable std::condition_variable jobAdded_;
    std::vector<PrintedJob> jobs_;
    PrinterFlags flags_;
    std::function<void(const PrintedJob&)> onJob_;
};

} // namespace devices
