// The serial line: the scale weighs the box on its plate and the reader sends its pre-label's
// barcode, both on pseudo-terminals the station opens as its COM ports.
#include "LineDevicesKinds.h"

#include "DemoDatabase.h"
#include "DemoPlantDevices.h"

namespace {

// Time for the scale to send the new weight before the code is read.
constexpr int kSettleMs = 300;

class SerialLineDevices : public LineDevices {
public:
    explicit SerialLineDevices(oracle::Session& session) : session_(session) {}

    QString start() override
    {
        simulators_.start();
        return QStringLiteral("scale and reader simulated: ") + QString::fromStdString(simulators_.portMapping());
    }

    void addToEnvironment(QProcessEnvironment& environment) const override
    {
        environment.insert(QStringLiteral("PA_SERIAL_PORTS"), QString::fromStdString(simulators_.portMapping()));
    }

    bool send(const Box& box, const DemoWait& wait, QString& problem) override
    {
        simulators_.setNoise(box.noisyScale);
        simulators_.placeBox(box.grossKg);
        if (!wait(kSettleMs)) {
            problem = QStringLiteral("the run ended");
            return false;
        }
        const QString code = rowCode(box);
        if (!simulators_.read(code.toStdString())) {
            problem = QStringLiteral("the reader's line did not take %1").arg(code);
            return false;
        }
        return true;
    }

    QString rowCode(const Box& box) const override
    {
        return box.preLabelId ? preLabelBarcode(session_, box.preLabelId) : box.code;
    }

private:
    oracle::Session& session_;
    devices::DemoPlantDevices simulators_;
};

} // namespace

std::unique_ptr<LineDevices> makeSerialLineDevices(const DemoLine&, oracle::Session& session)
{
    return std::make_unique<SerialLineDevices>(session);
}
