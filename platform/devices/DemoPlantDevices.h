#pragma once
// The workstation's serial devices of the demo plant, each on a pseudo-terminal: the scale on
// COM3, repeating the weight of the box on its plate in the plant's format ("1 S 012345"-like
// bodies between STX and ETX), and the barcode reader on COM4, framing each code with STX/ETX.
#include "BarcodeReaderSimulator.h"
#include "ScaleStream.h"
#include "SerialScaleSimulator.h"

#include <chrono>
#include <memory>
#include <string>

namespace devices {

// How the demo plant's reader frames a code.
inline constexpr const char* kDemoPlantReaderStart = "\x02";
inline constexpr const char* kDemoPlantReaderEnd = "\x03";

// The demo plant's scale strings (its workstation's scale parameters).
ScaleFormat demoPlantScaleFormat();

class DemoPlantDevices {
public:
    // The scale starts empty (a stable zero) and says its weight every `interval`. Throws
    // std::system_error without pseudo-terminals.
    explicit DemoPlantDevices(std::chrono::milliseconds interval = std::chrono::milliseconds(50));

    void start();
    // PA_SERIAL_PORTS for the station: "COM3=/dev/pts/N;COM4=/dev/pts/M" ("COM3=" while the
    // scale is unplugged).
    std::string portMapping() const;

    // From the scale's next string on, it weighs this gross weight.
    void placeBox(double grossKg);
    // From the scale's next string on, every string is noise (a cable picking up interference),
    // or none is.
    void setNoise(bool noisy);
    // The scale's adapter unplugged: its pseudo-terminal goes away.
    void unplugScale();
    // Plugged in again: the scale is back, weighing what it weighed, on a new pseudo-terminal
    // that portMapping() then names.
    void plugScaleBack();
    // False when the line did not take it (full or closed).
    bool read(const std::string& code);

private:
    std::unique_ptr<SerialScaleSimulator> newScale() const;

    std::chrono::milliseconds interval_;
    std::unique_ptr<SerialScaleSimulator> scale_;
    BarcodeReaderSimulator reader_;
    ScaleReading reading_{};
    bool noisy_ = false;
};

} // namespace devices
