#include "DemoPlantDevices.h"

namespace devices {

ScaleFormat demoPlantScaleFormat()
{
    // The station trims each scale packet, so the body must not start with blanks or the weight
    // field would shift.
    return {.fill = '0', .end = "\x03"};
}

DemoPlantDevices::DemoPlantDevices(std::chrono::milliseconds interval)
    : interval_(interval)
    , scale_(newScale())
    , reader_(kDemoPlantReaderStart, kDemoPlantReaderEnd)
{
}

std::unique_ptr<SerialScaleSimulator> DemoPlantDevices::newScale() const
{
    return std::make_unique<SerialScaleSimulator>(demoPlantScaleFormat(), std::vector<ScaleReading>{}, ScaleFaults{},
                                                  interval_);
}

void DemoPlantDevices::start()
{
    if (scale_)
        scale_->start();
}

std::string DemoPlantDevices::portMapping() const
{
    return "COM3=" + (scale_ ? scale_->devicePath() : std::string()) + ";COM4=" + reader_.devicePath();
}

void DemoPlantDevices::placeBox(double grossKg)
{
    reading_ = {grossKg, true, 1};
    if (scale_)
        scale_->setReading(reading_);
}

void DemoPlantDevices::setNoise(bool noisy)
{
    noisy_ = noisy;
    if (scale_)
        scale_->setFaults({noisy ? 1 : 0, {}, {}});
}

void DemoPlantDevices::unplugScale()
{
    scale_.reset();
}

void DemoPlantDevices::plugScaleBack()
{
    scale_ = newScale();
    scale_->setReading(reading_);
    setNoise(noisy_);
    scale_->start();
}

bool DemoPlantDevices::read(const std::string& code)
{
    return reader_.send(code);
}

} // namespace devices
