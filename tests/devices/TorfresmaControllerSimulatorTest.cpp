// The Torfresma controller simulator against a plain listening socket for the station over
// loopback: readings go out as given, replies come back decoded from Windows-1252 and delimited
// without a terminator; the controller reconnects to a station that restarts, gives up after its
// attempts, and plays its faults (split and paced readings among them) and a second client.
#include "LoopbackListener.h"
#include "StationEnd.h"
#include "TorfresmaControllerSimulator.h"
#include "TorfresmaReading.h"
#include "Windows1252.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using devices::Garbage;
using devices::TorfresmaControllerSimulator;
using estacao::limite;
using estacao::StationEnd;

const std::string reading = devices::torfresmaReading({100001, 10101, 'R', '1', 5, 12500});
const std::string other = devices::torfresmaReading({100001, 10102, 'R', '1', 5, 9800});

// The station's server socket; closing it is the station going away.
class StationServer {
public:
    explicit StationServer(std::uint16_t port = 0) : listener_(devices::listenOnLoopback(port)) {}
    ~StationServer() { close(); }
    std::uint16_t port() const { return listener_.port; }
    std::unique_ptr<StationEnd> accept() { return std::make_unique<StationEnd>(estacao::acceptWithin(listener_.fd)); }
    void close()
    {
        if (listener_.fd >= 0)
            ::close(listener_.fd);
        listener_.fd = -1;
    }

private:
    devices::LoopbackListener listener_;
};

const devices::ReconnectPolicy quick{200, 20ms};

TEST(TorfresmaControllerSimulator, sendsReadingsAndCollectsEachReplyDecoded)
{
    StationServer server;
    TorfresmaControllerSimulator controller(server.port(), quick);
    controller.start();
    auto station = server.accept();
    ASSERT_TRUE(station->valid());
    ASSERT_TRUE(controller.waitForConnections(1, limite));

    const std::vector<std::string> replies{
        "200: Transação OK",
        "400: ERROR_0005: Código com etiqueta de caixa gerada (Caixa já utilizada)",
        "400: ERROR_0011: Quantidade de peças abaixo do permitido",
    };
    for (const std::string& reply : replies) {
        ASSERT_TRUE(controller.send(reading));
        EXPECT_EQ(station->receive(reading.size()), reading);
        ASSERT_TRUE(station->send(devices::windows1252FromUtf8(reply)));
        EXPECT_EQ(controller.nextReply(limite), reply);
    }
}

TEST(TorfresmaControllerSimulator, replyEndsWhenTheStationClosesEvenWithoutAQuietGap)
{
    StationServer server;
    TorfresmaControllerSimulator controller(server.port(), quick, 1h);
    controller.start();
    auto station = server.accept();
    ASSERT_TRUE(controller.waitForConnections(1, limite));
    ASSERT_TRUE(controller.send(reading));
    ASSERT_EQ(station->receive(reading.size()), reading);

    ASSERT_TRUE(station->send("400: "));
    ASSERT_TRUE(station->send(devices::windows1252FromUtf8("ERROR_0004: Código não gerado")));
    station->close();

    EXPECT_EQ(controller.nextReply(limite), "400: ERROR_0004: Código não gerado");
}

TEST(TorfresmaControllerSimulator, reconnectsAfterTheStationRestarts)
{
    auto server = std::make_unique<StationServer>();
    const std::uint16_t port = server->port();
    TorfresmaControllerSimulator controller(port, quick);
    controller.start();
    auto station = server->accept();
    ASSERT_TRUE(controller.waitForConnections(1, limite));

    station->close();
    server.reset();
    server = std::make_unique<StationServer>(port);
    auto restarted = server->accept();
    ASSERT_TRUE(restarted->valid());
    ASSERT_TRUE(controller.waitForConnections(2, limite));

    ASSERT_TRUE(controller.send(reading));
    EXPECT_EQ(restarted->receive(reading.size()), reading);
    EXPECT_TRUE(controller.running());
}

TEST(TorfresmaControllerSimulator, givesUpAfterItsAttemptsWhenNoStationListens)
{
    std::uint16_t port;
    {
        StationServer gone;
        port = gone.port();
    }
    TorfresmaControllerSimulator controller(port, {3, 10ms});
    controller.start();

    EXPECT_TRUE(controller.waitForGiveUp(limite));
    EXPECT_FALSE(controller.running());
    EXPECT_EQ(controller.connectionsMade(), 0u);
    EXPECT_FALSE(controller.send(reading));
}

TEST(TorfresmaControllerSimulator, droppedConnectionIsMadeAgain)
{
    StationServer server;
    TorfresmaControllerSimulator controller(server.port(), quick);
    controller.start();
    auto station = server.accept();
    ASSERT_TRUE(controller.waitForConnections(1, limite));

    controller.dropConnection();
    EXPECT_TRUE(station->waitForClose());
    auto again = server.accept();
    ASSERT_TRUE(controller.waitForConnections(2, limite));
    ASSERT_TRUE(controller.send(reading));
    EXPECT_EQ(again->receive(reading.size()), reading);
}

TEST(TorfresmaControllerSimulator, silentControllerSendsNothingUntilItSpeaksAgain)
{
    StationServer server;
    TorfresmaControllerSimulator controller(server.port(), quick);
    controller.start();
    auto station = server.accept();
    ASSERT_TRUE(controller.waitForConnections(1, limite));

    controller.setSilent(true);
    EXPECT_FALSE(controller.send("0000000010000000001R10000" "1g"));
    EXPECT_FALSE(controller.sendGarbage(Garbage::Binary));
    EXPECT_TRUE(controller.connected());
    controller.setSilent(false);
    ASSERT_TRUE(controller.send(reading));

    EXPECT_EQ(station->receive(reading.size()), reading);
}

TEST(TorfresmaControllerSimulator, garbageGoesOutAsIs)
{
    StationServer server;
    TorfresmaControllerSimulator controller(server.port(), quick);
    controller.start();
    auto station = server.accept();
    ASSERT_TRUE(controller.waitForConnections(1, limite));
    ASSERT_TRUE(controller.send(reading));

    ASSERT_TRUE(controller.sendGarbage(Garbage::Short));
    ASSERT_TRUE(controller.sendGarbage(Garbage::Binary));

    const std::string expected =
        reading + reading.substr(0, reading.size() / 2) + devices::garbage(Garbage::Binary, reading);
    EXPECT_EQ(station->receive(expected.size()), expected);
}

TEST(TorfresmaControllerSimulator, secondClientCollectsWhatTheStationWritesToItApart)
{
    StationServer server;
    TorfresmaControllerSimulator controller(server.port(), quick);
    controller.start();
    auto firstEnd = server.accept();
    ASSERT_TRUE(controller.waitForConnections(1, limite));
    ASSERT_TRUE(controller.openSecondClient());
    EXPECT_FALSE(controller.openSecondClient());
    auto secondEnd = server.accept();
    ASSERT_TRUE(secondEnd->valid());

    ASSERT_TRUE(secondEnd->send(devices::windows1252FromUtf8("400: para o segundo")));
    EXPECT_EQ(controller.nextSecondClientReply(limite), "400: para o segundo");
    ASSERT_TRUE(firstEnd->send(devices::windows1252FromUtf8("200: Transação OK")));
    EXPECT_EQ(controller.nextReply(limite), "200: Transação OK");

    // A reading goes out on the client it is sent from only.
    ASSERT_TRUE(controller.send(reading));
    EXPECT_EQ(firstEnd->receive(reading.size()), reading);
    ASSERT_TRUE(controller.sendFromSecondClient(other));
    EXPECT_EQ(secondEnd->receive(other.size()), other);
    secondEnd->close();
}

// Readings that reach the station otherwise than one per read: in two parts, or one after the
// other without waiting for the replies; each byte arrives, in order.
TEST(TorfresmaControllerSimulator, sendsSplitAndPacedReadingsWhole)
{
    StationServer server;
    TorfresmaControllerSimulator controller(server.port(), quick);
    EXPECT_FALSE(controller.sendSplit(reading, 1ms));
    controller.start();
    auto station = server.accept();
    ASSERT_TRUE(controller.waitForConnections(1, limite));

    ASSERT_TRUE(controller.sendSplit(reading, 50ms));
    EXPECT_EQ(station->receive(reading.size()), reading);
    EXPECT_TRUE(controller.waitForLaterSends(limite));

    ASSERT_TRUE(controller.sendPaced({reading, other, reading}, 10ms));
    const std::string expected = reading + other + reading;
    EXPECT_EQ(station->receive(expected.size()), expected);
    EXPECT_TRUE(controller.waitForLaterSends(limite));
    // The cut of a paced reading is that of the last one sent.
    ASSERT_TRUE(controller.sendGarbage(Garbage::Short));
    EXPECT_EQ(station->receive(reading.size() / 2), reading.substr(0, reading.size() / 2));
}

} // namespace
