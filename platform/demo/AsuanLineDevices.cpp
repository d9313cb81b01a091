// The Asuan line: the conveyor's PLC holds each box's reading string in its tags, one character
// code a tag, and raises its data-ready tag while the station's ready tag says it waits for a box.
#include "LineDevicesKinds.h"

#include "PlcSimulator.h"
#include "Session.h"

namespace {

constexpr int kReadyWaitMs = 15000;
// How long the PLC stays out of reach when its link is dropped.
constexpr int kOutageMs = 1500;

class AsuanLineDevices : public LineDevices {
public:
    explicit AsuanLineDevices(oracle::Session& session) : session_(session) {}

    QString start() override
    {
        plc_.start();
        // The workstation's peripheral parameters name the tag server.
        session_.execute("UPDATE ORBIS_PCP.PARAMETRO_BALANCA SET PLC_TAG_SERVER = :server",
                         {{"server", oracle::Value::text("127.0.0.1:" + std::to_string(plc_.port()))}});
        return QStringLiteral("PLC simulated, Modbus TCP at 127.0.0.1:%1").arg(plc_.port());
    }

    QString dropLink(const DemoWait& wait) override
    {
        plc_.setFault(devices::PlcFault::Drop);
        const bool running = wait(kOutageMs);
        plc_.setFault(devices::PlcFault::None);
        return running ? QStringLiteral("the PLC dropped every connection for %1 s")
                             .arg(kOutageMs / 1000.0, 0, 'f', 1)
                       : QStringLiteral("the run ended while the PLC was down");
    }

    bool send(const Box& box, const DemoWait&, QString& problem) override
    {
        try {
            plc_.queueReading(conveyorReading(session_, box).toStdString());
        } catch (const std::exception& e) {
            problem = QString::fromUtf8(e.what());
            return false;
        }
        return true;
    }

    QString reply(const DemoWait& wait) override
    {
        if (!waitUntil(wait, kReadyWaitMs, [this] { return plc_.registerValue(plc_.registers().ready) == 1; }))
            return QStringLiteral("the station's ready tag stayed at 0");
        return QStringLiteral("the station set its ready tag back to 1 (%1 readings taken)").arg(plc_.readingsTaken());
    }

private:
    oracle::Session& session_;
    devices::PlcSimulator plc_;
};

} // namespace

std::unique_ptr<LineDevices> makeAsuanLineDevices(const DemoLine&, oracle::Session& session)
{
    return std::make_unique<AsuanLineDevices>(session);
}
