// The Torfresma line: the conveyor's controller connects to the station's server, sends each
// box's reading string, and hears "200: Transação OK" or "400: " and the error back.
#include "LineDevicesKinds.h"

#include "Session.h"
#include "TorfresmaControllerSimulator.h"

#include <QHostAddress>
#include <QTcpServer>

#include <chrono>

namespace {

constexpr int kConnectWaitMs = 15000;
constexpr int kReplyWaitMs = 15000;

// A port free on this machine for the station to listen on.
quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free port for the station's conveyor server");
    return probe.serverPort();
}

class TorfresmaLineDevices : public LineDevices {
public:
    TorfresmaLineDevices(const DemoLine& line, oracle::Session& session) : line_(line), session_(session) {}

    QString start() override
    {
        const quint16 port = freePort();
        session_.execute("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET PORT_AUTOMATIZACAO = :port WHERE DESCRICAO = :line",
                         {{"port", oracle::Value::integer(port)},
                          {"line", oracle::Value::text(line_.description.toStdString())}});
        controller_ = std::make_unique<devices::TorfresmaControllerSimulator>(port);
        return QStringLiteral("Torfresma controller simulated, to connect to the station on port %1").arg(port);
    }

    bool linkUp(const DemoWait& wait, QString& problem) override
    {
        controller_->start();
        if (waitUntil(wait, kConnectWaitMs, [this] { return controller_->connected(); }))
            return true;
        problem = QStringLiteral("the Torfresma controller could not connect to the station");
        return false;
    }

    QString dropLink(const DemoWait& wait) override
    {
        const std::size_t before = controller_->connectionsMade();
        controller_->dropConnection();
        if (!waitUntil(wait, kConnectWaitMs, [&] { return controller_->connectionsMade() > before && controller_->connected(); }))
            return QStringLiteral("the Torfresma controller dropped its connection and could not connect again");
        return QStringLiteral("the Torfresma controller dropped its connection and connected to the station again");
    }

    bool send(const Box& box, const DemoWait&, QString& problem) override
    {
        if (!controller_->send(conveyorReading(session_, box).toStdString())) {
            problem = QStringLiteral("the Torfresma controller is not connected to the station");
            return false;
        }
        return true;
    }

    QString reply(const DemoWait& wait) override
    {
        std::optional<std::string> heard;
        if (!waitUntil(wait, kReplyWaitMs, [&] { return (heard = controller_->nextReply(std::chrono::milliseconds(0))).has_value(); }))
            return QStringLiteral("the controller heard no reply");
        return QStringLiteral("the controller heard \"%1\"").arg(QString::fromStdString(*heard));
    }

private:
    const DemoLine& line_;
    oracle::Session& session_;
    std::unique_ptr<devices::TorfresmaControllerSimulator> controller_;
};

} // namespace

std::unique_ptr<LineDevices> makeTorfresmaLineDevices(const DemoLine& line, oracle::Session& session)
{
    return std::make_unique<TorfresmaLineDevices>(line, session);
}
