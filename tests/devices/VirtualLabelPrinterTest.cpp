// The virtual label printer over real loopback connections: each connection's bytes become one
// job file, unchanged; ~HS gets the host status answer with the flags set; limits hold.
#include "VirtualLabelPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using devices::PrinterFlags;
using devices::PrinterLimits;
using devices::VirtualLabelPrinter;

constexpr auto waitLimit = 5000ms;

// The host's end of one connection; every read gives up after waitLimit.
class Host {
public:
    explicit Host(std::uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const timeval limit{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Host() { ::close(fd_); }
    bool connected() const { return connected_; }
    // After readToEnd: whether it ended because the printer closed, not because time ran out.
    bool closedByPrinter() const { return closedByPrinter_; }

    bool send(const std::string& bytes)
    {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    void endJob() { ::shutdown(fd_, SHUT_WR); }

    // Everything until the printer closes the connection, or what came before the time ran out.
    std::string readToEnd()
    {
        std::string received;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            closedByPrinter_ = n == 0;
            if (n <= 0)
                return received;
            received.append(buffer, static_cast<std::size_t>(n));
        }
    }

private:
    int fd_;
    bool connected_ = false;
    bool closedByPrinter_ = false;
};

std::string contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The answer's three strings, each split at its commas; empty when a frame is wrong.
std::vector<std::vector<std::string>> statusStrings(std::string answer)
{
    std::vector<std::vector<std::string>> strings;
    while (!answer.empty()) {
        const auto end = answer.find("\x03\r\n");
        if (answer[0] != '\x02' || end == std::string::npos)
            return {};
        std::vector<std::string> fields;
        std::string fieldsText = answer.substr(1, end - 1);
        for (std::size_t comma; (comma = fieldsText.find(',')) != std::string::npos; fieldsText.erase(0, comma + 1))
            fields.push_back(fieldsText.substr(0, comma));
        fields.push_back(fieldsText);
        strings.push_back(fields);
        answer.erase(0, end + 3);
    }
    return strings;
}

class VirtualLabelPrinterTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder_); }

    VirtualLabelPrinter& printer(PrinterLimits limits = {})
    {
        printer_ = std::make_unique<VirtualLabelPrinter>(folder_, limits);
        printer_->start();
        return *printer_;
    }

    // Sends the writes on one connection, closes its sending side and returns what came back.
    std::string print(const std::vector<std::string>& writes)
    {
        Host host(printer_->port());
        EXPECT_TRUE(host.connected());
        for (const std::string& bytes : writes)
            EXPECT_TRUE(host.send(bytes));
        host.endJob();
        return host.readToEnd();
    }

    // A parameterised test's name holds a '/': kept in it, TearDown would remove only the inner
    // folder of the two it makes.
    static std::filesystem::path folderOfThisTest()
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return std::filesystem::temp_directory_path() / ("virtual-label-printer-" + std::to_string(::getpid()) + "-" + name);
    }

    const std::filesystem::path folder_ = folderOfThisTest();
    std::unique_ptr<VirtualLabelPrinter> printer_;
};

struct JobCase {
    const char* name;
    std::vector<std::string> writes;
    std::string kept;
};

class JobBytes : public VirtualLabelPrinterTest, public ::testing::WithParamInterface<JobCase> {};

TEST_P(JobBytes, areKeptUnchangedInTheJobFile)
{
    printer();
    print(GetParam().writes);

    ASSERT_TRUE(printer_->waitForJobs(1, waitLimit));
    const auto jobs = printer_->jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].file, folder_ / "job-0001.zpl");
    EXPECT_EQ(jobs[0].bytes, GetParam().kept.size());
    EXPECT_FALSE(jobs[0].cut);
    EXPECT_EQ(contents(jobs[0].file), GetParam().kept);
}

constexpr char binaryJob[] = "^XA^GFA,4,4,1,\x00\xff\x02\x03\r\n^XZ";
const std::string binary(binaryJob, sizeof binaryJob - 1);

INSTANTIATE_TEST_SUITE_P(Writes, JobBytes,
    ::testing::Values(
        JobCase{"OneWrite", {"^XA^FO50,50^FDHam 1.25 kg^FS^XZ"}, "^XA^FO50,50^FDHam 1.25 kg^FS^XZ"},
        JobCase{"SeveralWrites", {"^XA", "^FO50,50", "^FDHam^FS", "^XZ"}, "^XA^FO50,50^FDHam^FS^XZ"},
        JobCase{"BinaryBytes", {binary.substr(0, 9), binary.substr(9)}, binary},
        JobCase{"SplitStatusRequest", {"~H", "S^XA^XZ"}, "~HS^XA^XZ"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(VirtualLabelPrinterTest, eachConnectionIsTheNextJobInItsOwnFile)
{
    printer();
    print({"^XA^FDfirst^FS^XZ"});
    print({"^XA^FDsecond^FS^XZ"});

    ASSERT_TRUE(printer_->waitForJobs(2, waitLimit));
    const auto jobs = printer_->jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].number, 1u);
    EXPECT_EQ(jobs[1].number, 2u);
    EXPECT_EQ(contents(folder_ / "job-0001.zpl"), "^XA^FDfirst^FS^XZ");
    EXPECT_EQ(contents(folder_ / "job-0002.zpl"), "^XA^FDsecond^FS^XZ");
}

TEST_F(VirtualLabelPrinterTest, aReadyPrinterAnswersTheHostStatusRequest)
{
    printer();

    EXPECT_EQ(print({"~HS"}),
              "\x02" "030,0,0,1218,000,0,0,0,000,0,0,0\x03\r\n"
              "\x02" "000,0,0,0,0,2,0,0,00000000,1,000\x03\r\n"
              "\x02" "1234,0\x03\r\n");
}

struct FlagCase {
    const char* name;
    PrinterFlags flags;
    std::size_t string; // 0-based index of the answer's string
    std::size_t field;  // 0-based index of the field in it
};

class StatusFlag : public VirtualLabelPrinterTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(StatusFlag, showsInItsFieldAndNowhereElse)
{
    printer().setFlags(GetParam().flags);
    const auto strings = statusStrings(print({"~HS"}));

    ASSERT_EQ(strings.size(), 3u);
    ASSERT_EQ(strings[0].size(), 12u);
    ASSERT_EQ(strings[1].size(), 11u);
    ASSERT_EQ(strings[2].size(), 2u);
    const std::vector<std::pair<std::size_t, std::size_t>> flagFields{{0, 1}, {0, 2}, {1, 2}};
    for (const auto& [string, field] : flagFields) {
        const bool set = string == GetParam().string && field == GetParam().field;
        EXPECT_EQ(strings[string][field], set ? "1" : "0") << "string " << string + 1 << " field " << field + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, StatusFlag,
    ::testing::Values(FlagCase{"PaperOut", {.paperOut = true}, 0, 1},
                      FlagCase{"Paused", {.paused = true}, 0, 2},
                      FlagCase{"HeadOpen", {.headOpen = true}, 1, 2}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(VirtualLabelPrinterTest, aStatusRequestAtTheStartOfAJobIsAnsweredAndTheJobKept)
{
    printer();

    EXPECT_EQ(statusStrings(print({"~HS^XA^FDx^FS^XZ"})).size(), 3u);
    ASSERT_TRUE(printer_->waitForJobs(1, waitLimit));
    EXPECT_EQ(contents(printer_->jobs().at(0).file), "~HS^XA^FDx^FS^XZ");
}

TEST_F(VirtualLabelPrinterTest, statusRequestsAloneAreNotLabels)
{
    printer();
    print({"~HS"});
    print({"~HS~HS"});
    // Silence is no answer either: a connection that sends nothing is no job.
    print({});
    print({"^XA^XZ"});

    ASSERT_TRUE(printer_->waitForJobs(1, waitLimit));
    const auto jobs = printer_->jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].file, folder_ / "job-0001.zpl");
    EXPECT_EQ(contents(jobs[0].file), "^XA^XZ");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "job-0002.zpl"));
}

TEST_F(VirtualLabelPrinterTest, aJobOverTheLimitIsCutAtTheLimitAndReported)
{
    printer({.maxJobBytes = 1000});
    std::string big;
    for (int i = 0; big.size() < 5000; ++i)
        big += std::to_string(i) + ',';
    print({big.substr(0, 700), big.substr(700)});

    ASSERT_TRUE(printer_->waitForJobs(1, waitLimit));
    const auto job = printer_->jobs().at(0);
    EXPECT_TRUE(job.cut);
    EXPECT_EQ(job.bytes, 1000u);
    EXPECT_EQ(contents(job.file), big.substr(0, 1000));
}

TEST_F(VirtualLabelPrinterTest, anIdleConnectionIsClosedAndWhatItSentKept)
{
    printer({.idleTimeout = 100ms});
    Host host(printer_->port());
    ASSERT_TRUE(host.connected());
    ASSERT_TRUE(host.send("^XA^FDhalf"));

    EXPECT_EQ(host.readToEnd(), "");
    EXPECT_TRUE(host.closedByPrinter());
    ASSERT_TRUE(printer_->waitForJobs(1, waitLimit));
    EXPECT_EQ(contents(printer_->jobs().at(0).file), "^XA^FDhalf");
}

TEST_F(VirtualLabelPrinterTest, stopKeepsOpenJobsClosesTheirConnectionsAndStopsListening)
{
    printer();
    Host host(printer_->port());
    ASSERT_TRUE(host.connected());
    ASSERT_TRUE(host.send("^XA^FDopen"));
    // The printer has the bytes once it answers a status request sent after them on another line.
    print({"~HS"});

    printer_->stop();

    EXPECT_EQ(host.readToEnd(), "");
    EXPECT_TRUE(host.closedByPrinter());
    ASSERT_EQ(printer_->jobs().size(), 1u);
    EXPECT_EQ(contents(printer_->jobs()[0].file), "^XA^FDopen");
    EXPECT_FALSE(Host(printer_->port()).connected());
}

} // namespace
