// The Aplipack controller simulator with a plain socket for the station over loopback: queued
// boxes go out once each, on request, to the latest client; repeats and no-reads on request;
// drop, silence and garbage faults; messages joined, split and paced; a station that connects
// and disconnects in a loop.
#include "AplipackControllerSimulator.h"
#include "LoopbackConnection.h"
#include "StationEnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using devices::AplipackBox;
using devices::AplipackControllerSimulator;
using devices::Garbage;
using estacao::limite;
using estacao::StationEnd;

const AplipackBox first{"ABC1234", 12345, "007", 12.34};
const AplipackBox second{"XYZ9876", 200, "010", 5.5};
const std::string firstMessage = "X1ABC1234#012345007 12.34";
const std::string secondMessage = "X1XYZ9876#000200010 05.50";

std::unique_ptr<StationEnd> connectStation(AplipackControllerSimulator& controller, std::size_t connections)
{
    auto station = std::make_unique<StationEnd>(devices::connectToLoopback(controller.port(), limite));
    EXPECT_TRUE(station->valid());
    EXPECT_TRUE(controller.waitForConnections(connections, limite));
    return station;
}

TEST(AplipackControllerSimulator, sendsEachQueuedBoxOnceOnRequestAndKeepsItWhileNoStationListens)
{
    AplipackControllerSimulator controller;
    controller.start();
    controller.queueBox(first);
    controller.queueBox(second);

    EXPECT_FALSE(controller.sendNext());
    EXPECT_EQ(controller.queued(), 2u);

    auto station = connectStation(controller, 1);
    EXPECT_EQ(controller.sendNext(), firstMessage);
    EXPECT_EQ(station->receive(firstMessage.size()), firstMessage);
    EXPECT_EQ(controller.sendNext(), secondMessage);
    EXPECT_EQ(station->receive(secondMessage.size()), secondMessage);
    EXPECT_FALSE(controller.sendNext());
    EXPECT_EQ(controller.queued(), 0u);
}

TEST(AplipackControllerSimulator, repeatsTheLastMessageAndReportsANoReadOnRequest)
{
    AplipackControllerSimulator controller(0, "\r\n");
    controller.start();
    controller.queueBox(first);
    auto station = connectStation(controller, 1);

    EXPECT_FALSE(controller.resendLast());
    ASSERT_TRUE(controller.sendNext());
    EXPECT_EQ(controller.resendLast(), firstMessage);
    const std::string noRead = controller.sendNoRead().value_or("");
    EXPECT_NE(noRead.find("NO LEIDO"), std::string::npos);

    const std::string expected = firstMessage + "\r\n" + firstMessage + "\r\n" + noRead + "\r\n";
    EXPECT_EQ(station->receive(expected.size()), expected);
}

TEST(AplipackControllerSimulator, silentControllerWritesNothingUntilItSpeaksAgain)
{
    AplipackControllerSimulator controller;
    controller.start();
    controller.queueBox(first);
    auto station = connectStation(controller, 1);

    controller.setSilent(true);
    EXPECT_FALSE(controller.sendNext());
    EXPECT_FALSE(controller.sendNoRead());
    EXPECT_FALSE(controller.sendGarbage(Garbage::Binary));
    EXPECT_TRUE(controller.clientConnected());
    controller.setSilent(false);
    ASSERT_TRUE(controller.sendNext());

    // Nothing written while silent comes before the box.
    EXPECT_EQ(station->receive(firstMessage.size()), firstMessage);
}

TEST(AplipackControllerSimulator, garbageGoesOutAsIsAndTheQueuedBoxAfterIt)
{
    const std::vector<std::pair<Garbage, std::string>> cases{
        {Garbage::Binary, devices::garbage(Garbage::Binary, firstMessage)},
        {Garbage::Short, firstMessage.substr(0, firstMessage.size() / 2)},
    };
    for (const auto& [kind, noise] : cases) {
        AplipackControllerSimulator controller(0, "\r\n");
        controller.start();
        controller.queueBox(first);
        auto station = connectStation(controller, 1);

        EXPECT_EQ(controller.sendGarbage(kind), noise);
        ASSERT_TRUE(controller.sendNext());

        const std::string expected = noise + firstMessage + "\r\n";
        EXPECT_EQ(station->receive(expected.size()), expected);
    }
}

// Messages that reach the station otherwise than one per read: joined in one write, split in two,
// or paced from the controller's thread; each byte arrives in order, and what was sent is the
// last message for a repeat.
TEST(AplipackControllerSimulator, sendsJoinedSplitAndPacedMessagesWhole)
{
    AplipackControllerSimulator controller(0, "\r\n");
    controller.start();
    for (int i = 0; i < 3; ++i) {
        controller.queueBox(first);
        controller.queueBox(second);
    }
    EXPECT_FALSE(controller.sendJoined(2));
    auto station = connectStation(controller, 1);

    EXPECT_FALSE(controller.sendJoined(7));
    EXPECT_EQ(controller.sendJoined(2), firstMessage + secondMessage);
    std::string expected = firstMessage + "\r\n" + secondMessage + "\r\n";
    EXPECT_EQ(station->receive(expected.size()), expected);

    EXPECT_EQ(controller.sendSplit(std::chrono::milliseconds(50)), firstMessage);
    expected = firstMessage + "\r\n";
    EXPECT_EQ(station->receive(expected.size()), expected);
    EXPECT_TRUE(controller.waitForLaterSends(limite));

    EXPECT_EQ(controller.sendPaced(std::chrono::milliseconds(10)), 3u);
    EXPECT_EQ(controller.queued(), 0u);
    expected = secondMessage + "\r\n" + firstMessage + "\r\n" + secondMessage + "\r\n";
    EXPECT_EQ(station->receive(expected.size()), expected);
    EXPECT_TRUE(controller.waitForLaterSends(limite));
    EXPECT_EQ(controller.resendLast(), secondMessage);
}

TEST(AplipackControllerSimulator, droppedStationCanComeBackAndGetsTheNextBox)
{
    AplipackControllerSimulator controller;
    controller.start();
    controller.queueBox(first);
    auto station = connectStation(controller, 1);

    controller.dropConnection();
    EXPECT_TRUE(station->waitForClose());
    EXPECT_TRUE(controller.waitForNoClient(limite));
    EXPECT_FALSE(controller.sendNext());

    auto again = connectStation(controller, 2);
    EXPECT_EQ(controller.sendNext(), firstMessage);
    EXPECT_EQ(again->receive(firstMessage.size()), firstMessage);
}

TEST(AplipackControllerSimulator, stationConnectingAndLeavingInALoopIsServedWhenItStays)
{
    AplipackControllerSimulator controller;
    controller.start();
    controller.queueBox(first);
    constexpr std::size_t rounds = 20;
    for (std::size_t i = 1; i <= rounds; ++i) {
        auto station = connectStation(controller, i);
        station->close();
        ASSERT_TRUE(controller.waitForNoClient(limite)) << "round " << i;
    }
    EXPECT_EQ(controller.queued(), 1u);

    auto station = connectStation(controller, rounds + 1);
    ASSERT_TRUE(controller.sendNext());
    EXPECT_EQ(station->receive(firstMessage.size()), firstMessage);
}

TEST(AplipackControllerSimulator, newStationReplacesTheOneBeforeIt)
{
    AplipackControllerSimulator controller;
    controller.start();
    controller.queueBox(first);
    auto older = connectStation(controller, 1);
    auto newer = connectStation(controller, 2);

    EXPECT_TRUE(older->waitForClose());
    ASSERT_TRUE(controller.sendNext());
    EXPECT_EQ(newer->receive(firstMessage.size()), firstMessage);
}

TEST(AplipackControllerSimulator, whatTheStationSendsIsIgnored)
{
    AplipackControllerSimulator controller;
    controller.start();
    controller.queueBox(first);
    auto station = connectStation(controller, 1);

    ASSERT_TRUE(station->send("anything at all\r\n"));
    ASSERT_TRUE(controller.sendNext());
    EXPECT_EQ(station->receive(firstMessage.size()), firstMessage);
    EXPECT_TRUE(controller.clientConnected());
}

TEST(AplipackControllerSimulator, queueRefusesABoxThatDoesNotFitAndTakesAnyMessageAsGiven)
{
    AplipackControllerSimulator controller;
    EXPECT_THROW(controller.queueBox({"ABC", 1, "001", 1}), std::invalid_argument);
    controller.queueMessage("X1ABC1234#012345007 ab.cd");
    controller.start();
    auto station = connectStation(controller, 1);

    ASSERT_TRUE(controller.sendNext());
    EXPECT_EQ(station->receive(25), "X1ABC1234#012345007 ab.cd");
}

} // namespace
