#include "ScaleStream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace devices {

namespace {

std::string weightField(const ScaleFormat& f, double weight)
{
    char text[64];
    if (f.decimalPoint)
        std::snprintf(text, sizeof text, "%0*.*f", f.weightWidth, f.decimals, weight);
    else
        std::snprintf(text, sizeof text, "%0*lld", f.weightWidth,
                      std::llround(weight * std::pow(10.0, f.decimals)));
    return text;
}

void place(std::string& body, int position, const std::string& text, char fill)
{
    if (position < 1)
        return;
    const auto at = static_cast<std::size_t>(position - 1);
    if (body.size() < at + text.size())
        body.resize(at + text.size(), fill);
    body.replace(at, text.size(), text);
}

// Printable noise without digits, so it never reads as a weight.
std::string noise(std::size_t length, std::size_t seed)
{
    static const std::string symbols = "#?%&@!~*^$";
    std::string text(length, ' ');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = symbols[(seed + i * 7) % symbols.size()];
    return text;
}

} // namespace

std::string scaleBody(const ScaleFormat& format, const ScaleReading& reading)
{
    std::string body(static_cast<std::size_t>(std::max(format.length, 0)), format.fill);
    place(body, format.weightPosition, weightField(format, reading.weight), format.fill);
    if (format.stabilityPosition > 0)
        place(body, format.stabilityPosition,
              std::string(1, reading.stable ? format.stableChar : format.unstableChar), format.fill);
    return body;
}

ScaleStream::ScaleStream(ScaleFormat format, std::vector<ScaleReading> readings, ScaleFaults faults)
    : format_(std::move(format))
    , readings_(std::move(readings))
    , faults_(faults)
{
    if (readings_.empty())
        readings_.push_back({});
}

ScaleReading ScaleStream::currentReading()
{
    const ScaleReading reading = readings_[reading_];
    if (++repeated_ >= std::max(reading.repeat, 1) && reading_ + 1 < readings_.size()) {
        ++reading_;
        repeated_ = 0;
    }
    return reading;
}

void ScaleStream::setReading(const ScaleReading& reading)
{
    readings_.assign(1, reading);
    reading_ = 0;
    repeated_ = 0;
}

void ScaleStream::setFaults(const ScaleFaults& faults)
{
    faults_ = faults;
}

ScaleStream::Step ScaleStream::next()
{
    if (faults_.closeAfter && ticks_ >= *faults_.closeAfter)
        return {Step::Close, {}};
    ++ticks_;
    if (faults_.silentAfter && ticks_ > *faults_.silentAfter)
        return {Step::Silent, {}};
    std::string body = scaleBody(format_, currentReading());
    if (faults_.garbageEvery > 0 && ticks_ % static_cast<std::size_t>(faults_.garbageEvery) == 0)
        body = noise(body.size(), ticks_);
    return {Step::Send, format_.start + body + format_.end};
}

} // namespace devices

