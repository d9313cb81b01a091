#pragma once
// The workstation's serial devices for the demo, each on a pseudo-terminal: the scale on COM3,
// repeating the weight of the box on its plate in the demo plant's format ("1 S 012345"-like
// bodies between STX and ETX), and the barcode reader on COM4, framing each code with STX/ETX.
#include "BarcodeReaderSimulator.h"
#include "SerialScaleSimulator.h"

#include <QString>

class DemoDevices {
public:
    // The scale starts empty (a stable zero). Throws std::system_error without pseudo-terminals.
    DemoDevices();

    void start();
    // PA_SERIAL_PORTS for the station: "COM3=/dev/pts/N;COM4=/dev/pts/M".
    QString portMapping() const;

    // From the scale's next string on, it weighs this gross weight.
    void placeBox(double grossKg);
    // False when the line did not take it (full or closed).
    bool read(const QString& code);

private:
    devices::SerialScaleSimulator scale_;
    devices::BarcodeReaderSimulator reader_;
};
