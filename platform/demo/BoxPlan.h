#pragma once
// The boxes the demo passes through the station, in order: mostly good Picanha boxes of the
// serial line at varied weights, with the rejections the demo plant is set up for in between,
// so that the station's grid shows its colours.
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
};

std::vector<Box> demoBoxPlan();

// "pre-label 10101, 12.5 kg" or "code 0001000010000099999R10050, 12.0 kg".
QString describeBox(const Box& box);
