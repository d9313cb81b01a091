// The Aplipack line: the conveyor's controller is a server the station connects to; it sends a
// message when a box passes its reader, with the pre-label's alphanumeric id and the weight.
#include "LineDevicesKinds.h"

#include "AplipackControllerSimulator.h"
#include "DemoDatabase.h"
#include "Session.h"

#include <QElapsedTimer>

namespace {

constexpr int kConnectWaitMs = 15000;

// Plays the controller's side of the line: start() publishes the simulator's port, the station
// connects to it, and the send methods queue messages and then release them to that connection.
// The line and session are held by reference and must outlive this object, which owns the
// simulator.
class AplipackLineDevices : public LineDevices {
public:
    AplipackLineDevices(const DemoLine& line, oracle::Session& session) : line_(line), session_(session) {}

    QString start() override
    {
        // The controller starts before the UPDATE, which writes the port read from it into the
        // line's row.
        controller_.start();
        session_.execute("UPDATE ORBIS_PCP.LINHA_PRODUCAO SET HOST_AUTOMATIZACAO = '127.0.0.1', PORT_AUTOMATIZACAO = :port "
                         "WHERE DESCRICAO = :line",
                         {{"port", oracle::Value::integer(controller_.port())},
                          {"line", oracle::Value::text(line_.description.toStdString())}});
        return QStringLiteral("Aplipack controller simulated at 127.0.0.1:%1").arg(controller_.port());
    }

    bool linkUp(const DemoWait& wait, QString& problem) override
    {
        if (waitUntil(wait, kConnectWaitMs, [this] { return controller_.clientConnected(); }))
            return true;
        problem = QStringLiteral("the station did not connect to the Aplipack controller");
        return false;
    }

    QString dropLink(const DemoWait& wait) override
    {
        // Counted before the drop, because clientConnected() alone could still be answering for
        // the old connection. With 1 accepted before, the wait ends only when the count is 2 or
        // more and a client is connected.
        const std::size_t before = controller_.connectionsAccepted();
        controller_.dropConnection();
        QElapsedTimer back;
        back.start();
        if (!waitUntil(wait, kConnectWaitMs,
                       [&] { return controller_.connectionsAccepted() > before && controller_.clientConnected(); }))
            return QStringLiteral("the Aplipack controller dropped the station's connection; the station did not connect again");
        return QStringLiteral("the Aplipack controller dropped the station's connection; the station connected again after %1 s")
            .arg(double(back.elapsed()) / 1000, 0, 'f', 1);
    }

    bool send(const Box& box, const DemoWait&, QString& problem) override
    {
        try {
            // A box with a pre-label gets a message built from the database; with id 0 its code
            // goes out exactly as the plan wrote it, so malformed texts reach the station too. A
            // pre-label the database lacks throws here, and the box is reported as a problem with
            // nothing sent.
            if (box.preLabelId)
                controller_.queueBox(aplipackBox(box));
            else
                controller_.queueMessage(box.code.toStdString());
        } catch (const std::exception& e) {
            problem = QString::fromUtf8(e.what());
            return false;
        }
        if (!controller_.sendNext()) {
            problem = QStringLiteral("the Aplipack controller has no station connected");
            return false;
        }
        return true;
    }

    bool sendWithNext(const Box& box, const Box& next, const DemoWait&, QString& problem) override
    {
        // Both boxes need a pre-label, since code is not looked at here. Both messages are queued
        // before sendJoined(2) releases them as one write.
        try {
            controller_.queueBox(aplipackBox(box));
            controller_.queueBox(aplipackBox(next));
        } catch (const std::exception& e) {
            problem = QString::fromUtf8(e.what());
            return false;
        }
        if (!controller_.sendJoined(2)) {
            problem = QStringLiteral("the Aplipack controller has no station connected");
            return false;
        }
        return true;
    }

private:
    // The message's fields as the controller reads them off the pre-label: its alphanumeric id,
    // and the product code and pieces its barcode carries.
    devices::AplipackBox aplipackBox(const Box& box)
    {
        const QString barcode = preLabelBarcode(session_, box.preLabelId);
        const oracle::Value id = session_.queryValue("SELECT ID_ALFA FROM ORBIS_PCP.PRE_ETIQUETA WHERE ID_PRE_ETIQUETA = :id",
                                                     {{"id", oracle::Value::integer(box.preLabelId)}});
        // Fields are cut by position: characters 1 to 9 are the product code, 23 and 24 the
        // pieces, padded to three digits. From 0001000010000099999R10050 come 100001, as the
        // conversion drops the leading zeros, and "005". The weight is the box's own, not one from
        // the barcode.
        return {id.asText(), barcode.left(9).toUInt(), (QStringLiteral("0") + barcode.mid(22, 2)).toStdString(), box.grossKg};
    }

    const DemoLine& line_;
    oracle::Session& session_;
    devices::AplipackControllerSimulator controller_;
};

} // namespace

std::unique_ptr<LineDevices> makeAplipackLineDevices(const DemoLine& line, oracle::Session& session)
{
    return std::make_unique<AplipackLineDevices>(line, session);
}
