#include "DemoPlantDevices.h"

namespace devices {

ScaleFormat demoPlantScaleFormat()
{
    ScaleFormat format;
    format.end = "\x03";
    // The station trims each scale packet, so the body must not start with blanks or the weight
    // field would shift.
    format.fill = '0';
    return format;
}

DemoPlantDevices::DemoPlantDevices(std::chrono::milliseconds interval)
    : scale_(demoPlantScaleFormat(), {}, {}, interval)
    , reader_(kDemoPlantReaderStart, kDemoPlantReaderEnd)
{
}

void DemoPlantDevices::start()
{
    scale_.start();
}

std::string DemoPlantDevices::portMapping() const
{
    return "COM3=" + scale_.devicePath() + ";COM4=" + reader_.devicePath();
}

void DemoPlantDevices::placeBox(double grossKg)
{
    scale_.setReading({grossKg, true, 1});
}

void DemoPlantDevices::setNoise(bool noisy)
{
    scale_.setFaults({noisy ? 1 : 0, {}, {}});
}

bool DemoPlantDevices::read(const std::string& code)
{
    return reader_.send(code);
}

} // namespace devices
