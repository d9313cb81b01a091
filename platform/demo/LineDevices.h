#pragma once
// The devices that bring boxes to the demo's line: the serial scale and barcode reader, or a
// conveyor's controller. The demo points the line at them in the plant database, starts them,
// starts the station, and hands them the boxes of the plan one at a time.
#include "BoxPlan.h"

#include <QProcessEnvironment>
#include <QString>

#include <functional>
#include <memory>

namespace oracle {
class Session;
}

// Lets ms pass while the station runs (its output passed on); false when the run is to end.
using DemoWait = std::function<bool(int ms)>;

class LineDevices {
public:
    virtual ~LineDevices() = default;

    // Sets the line's devices up in the plant database and starts them; says where they are,
    // for the user. Throws std::runtime_error when they cannot start.
    virtual QString start() = 0;
    // What the station's process needs in its environment to find the devices.
    virtual void addToEnvironment(QProcessEnvironment& environment) const;
    // Once the station has started: false, with the reason, when the line's link did not come up.
    virtual bool linkUp(const DemoWait& wait, QString& problem);
    // Takes the line's link away and brings it back; says what happened, for the user.
    virtual QString dropLink(const DemoWait& wait) = 0;
    // Puts the box on the line; false, with the reason, when the device could not pass it on.
    virtual bool send(const Box& box, const DemoWait& wait, QString& problem) = 0;
    // Puts the box and the next one on the line in one write of the controller; false, with the
    // reason, when the line's devices cannot (only the Aplipack controller can).
    virtual bool sendWithNext(const Box& box, const Box& next, const DemoWait& wait, QString& problem);
    // Puts the box on this line's devices and on another station's devices of the same kind, so
    // that both stations read it at the same moment; false, with the reason, when they could not
    // (only the serial line's devices can).
    virtual bool sendTogether(LineDevices& other, const Box& box, const DemoWait& wait, QString& problem);
    // The start of the reading string the station records for the box, to find its row among
    // others; empty when each message gets a row of its own, which is then the next row.
    virtual QString rowCode(const Box& box) const;
    // What the line's controller heard back from the station about the last box; empty when
    // the line says nothing back.
    virtual QString reply(const DemoWait& wait);
};

// Waits, the station running, until done() holds; false when it did not within ms or the run ended.
bool waitUntil(const DemoWait& wait, int ms, const std::function<bool()>& done);

std::unique_ptr<LineDevices> makeLineDevices(const DemoLine& line, oracle::Session& session);

// The reading string of a pre-label's box as a controller sends it: the pre-label's barcode and
// the gross weight in grams ("0001000010000030101R10050" "12500g").
QString conveyorReading(oracle::Session& session, const Box& box);
