#pragma once
// The demo's lines and the boxes it passes through each, in order. The serial line gets mostly
// good Picanha boxes at varied weights, with the rejections the demo plant is set up for in
// between, a misprinted label and a noisy scale among them, so that the station's grid shows its
// colours; each conveyor line gets a shorter run of good boxes and its own kinds of rejection.
#include <QString>

#include <vector>

struct Box {
    // The pre-label of the demo plant on the box; 0 when the device sends `code` instead.
    int preLabelId = 0;
    // What the device sends when it is not a pre-label's reading: a misprinted barcode, or a
    // controller's message as it stands.
    QString code;
    // Gross weight on the scale, box included.
    double grossKg = 0;
    // What the station should make of it: kAcceptedMessage or the error code.
    QString planned;
    // The scale sends only noise while this box is on it.
    bool noisyScale = false;
    // Just before this box the line's link goes away and comes back (the scale's adapter
    // unplugged and plugged in again, the controller's connection dropped): the station brings
    // it back by itself, and the box is recorded as any other.
    bool linkDropped = false;
    // The controller sends this box's message and the next box's in one write (one TCP segment):
    // the station still records each.
    bool sentWithNext = false;
};

// How boxes reach the line's station.
enum class LineKind { Serial, Aplipack, Torfresma, Asuan };

struct DemoLine {
    QString description;
    LineKind kind;
    std::vector<Box> plan;
};

// The automated lines of the demo plant's company 1 that the demo can run, the serial line first.
const std::vector<DemoLine>& demoLines();
// The boxes the serial line's two stations read at the same moment, after its plan: good boxes
// that the plan does not read.
const std::vector<Box>& boxesForBothStations();
// Nullptr when the demo has no line of that description.
const DemoLine* findDemoLine(const QString& description);

// "pre-label 10101, 12.5 kg", "code 0001000010000099999R10050, 12.0 kg" or
// "pre-label 10105, 14.5 kg, noisy scale".
QString describeBox(const Box& box);
