#include "DemoDevices.h"

#include <chrono>

namespace {

devices::ScaleFormat demoScaleFormat()
{
    devices::ScaleFormat format;
    format.end = "\x03";
    // The station trims each scale packet, so the body must not start with blanks or the weight
    // field would shift.
    format.fill = '0';
    return format;
}

} // namespace

DemoDevices::DemoDevices()
    : scale_(demoScaleFormat(), {}, {}, std::chrono::milliseconds(50))
    , reader_("\x02", "\x03")
{
}

void DemoDevices::start()
{
    scale_.start();
}

QString DemoDevices::portMapping() const
{
    return QStringLiteral("COM3=%1;COM4=%2")
        .arg(QString::fromStdString(scale_.devicePath()), QString::fromStdString(reader_.devicePath()));
}

void DemoDevices::placeBox(double grossKg)
{
    scale_.setReading({grossKg, true, 1});
}

bool DemoDevices::read(const QString& code)
{
    return reader_.send(code.toStdString());
}
