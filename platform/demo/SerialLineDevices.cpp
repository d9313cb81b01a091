// The serial line: the scale weighs the box on its plate and the reader sends its pre-label's
// barcode, both on pseudo-terminals the station opens as its COM ports.
#include "LineDevicesKinds.h"

#include "DemoDatabase.h"
#include "DemoPlantDevices.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>
#include <vector>

namespace {

// Time for the scale to send the new weight before the code is read.
constexpr int kSettleMs = 300;
// How long the scale's adapter stays unplugged, and the time the station then has to open it
// again: it tries 1 s after it lost the port, and 2 s after that.
constexpr int kUnpluggedMs = 300;
constexpr int kReopenMs = 3500;

class SerialLineDevices : public LineDevices {
public:
    explicit SerialLineDevices(oracle::Session& session) : session_(session) {}

    QString start() override
    {
        simulators_.start();
        writeMapping();
        return QStringLiteral("scale and reader simulated: ") + QString::fromStdString(simulators_.portMapping());
    }

    // The ports go through a mapping file, which the station reads again at every open, so that
    // a scale plugged in again on another pseudo-terminal is found.
    void addToEnvironment(QProcessEnvironment& environment) const override
    {
        environment.remove(QStringLiteral("PA_SERIAL_PORTS"));
        environment.insert(QStringLiteral("PA_SERIAL_PORTS_FILE"), mappingFile());
    }

    QString dropLink(const DemoWait& wait) override
    {
        simulators_.unplugScale();
        if (!wait(kUnpluggedMs))
            return QStringLiteral("the run ended while the scale was unplugged");
        simulators_.plugScaleBack();
        writeMapping();
        wait(kReopenMs);
        return QStringLiteral("the scale's adapter was unplugged and plugged in again: %1")
            .arg(QString::fromStdString(simulators_.portMapping()).section(u';', 0, 0));
    }

    bool send(const Box& box, const DemoWait& wait, QString& problem) override
    {
        return sendTo({this}, box, wait, problem);
    }

    bool sendTogether(LineDevices& other, const Box& box, const DemoWait& wait, QString& problem) override
    {
        auto* serial = dynamic_cast<SerialLineDevices*>(&other);
        if (!serial)
            return LineDevices::sendTogether(other, box, wait, problem);
        return sendTo({this, serial}, box, wait, problem);
    }

    QString rowCode(const Box& box) const override
    {
        return box.preLabelId ? preLabelBarcode(session_, box.preLabelId) : box.code;
    }

private:
    // Every scale weighs the box, then every reader reads its code, one right after the other.
    static bool sendTo(const std::vector<SerialLineDevices*>& lines, const Box& box, const DemoWait& wait,
                       QString& problem)
    {
        for (SerialLineDevices* line : lines) {
            line->simulators_.setNoise(box.noisyScale);
            line->simulators_.placeBox(box.grossKg);
        }
        const QString code = lines.front()->rowCode(box);
        if (!wait(kSettleMs)) {
            problem = QStringLiteral("the run ended");
            return false;
        }
        for (SerialLineDevices* line : lines) {
            if (!line->simulators_.read(code.toStdString())) {
                problem = QStringLiteral("the reader's line did not take %1").arg(code);
                return false;
            }
        }
        return true;
    }

    QString mappingFile() const { return folder_.filePath(QStringLiteral("serial-ports.ini")); }

    // [PortasSeriais] COM3=/dev/pts/N, COM4=/dev/pts/M.
    void writeMapping()
    {
        QFile file(mappingFile());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write the serial port mapping " + file.fileName().toStdString());
        file.write("[PortasSeriais]\n" + QByteArray::fromStdString(simulators_.portMapping()).replace(';', '\n') + '\n');
    }

    oracle::Session& session_;
    QTemporaryDir folder_;
    devices::DemoPlantDevices simulators_;
};

} // namespace

std::unique_ptr<LineDevices> makeSerialLineDevices(const DemoLine&, oracle::Session& session)
{
    return std::make_unique<SerialLineDevices>(session);
}
