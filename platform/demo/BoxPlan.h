#pragma once
// The boxes the demo passes through the station, in order: mostly good Picanha boxes of the
// serial line at varied weights, with the rejections the demo plant is set up for in between,
// a misprinted label and a noisy scale among them, so that the station's grid shows its colours.
#include <QString>

#include <vector>

struct Box {
    // The pre-label of the demo plant whose barcode the reader sends; 0 for a code of no pre-label.
    int preLabelId = 0;
    // The code sent when it is not a pre-label's.
    QString code;
    // Gross weight on the scale, box included.
    double grossKg = 0;
    // What the station should make of it: kAcceptedMessage or the error code.
    QString planned;
    // The scale sends only noise while this box is on it.
    bool noisyScale = false;
};

std::vector<Box> demoBoxPlan();

// "pre-label 10101, 12.5 kg", "code 0001000010000099999R10050, 12.0 kg" or
// "pre-label 10105, 14.5 kg, noisy scale".
QString describeBox(const Box& box);
