#pragma once
// What a simulated scale says, string after string: its weights laid out the way the scale's
// model writes them, with the faults a real scale line shows (noise, silence, unplugging).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace devices {

// Layout of one scale string. Positions are 1-based within the body; the body is padded with
// the fill character to `length` and framed by `start` and `end`.
struct ScaleFormat {
    int weightPosition = 5;
    int weightWidth = 6;
    int decimals = 3;
    // false: implied decimals («012345» for 12.345); true: written with a point («12.345»).
    bool decimalPoint = false;
    // 0: the string carries no stability character.
    int stabilityPosition = 3;
    char stableChar = 'S';
    char unstableChar = 'M';
    int length = 10;
    char fill = ' ';
    std::string start = "\x02";
    std::string end = "\r";
};

// Weights are in kilograms; each reading is sent `repeat` times.
struct ScaleReading {
    double weight = 0;
    bool stable = true;
    int repeat = 1;
};

// Counts are ticks of the scale's rate, one string each while it talks; unset means never.
struct ScaleFaults {
    // Every n-th string is noise of the same length, framed like the others.
    int garbageEvery = 0;
    // After this many ticks the scale sends nothing more (the line stays open).
    std::optional<std::size_t> silentAfter;
    // After this many ticks the scale goes away (port closed, server gone).
    std::optional<std::size_t> closeAfter;
};

// The body of a string for one reading, without start and end.
std::string scaleBody(const ScaleFormat& format, const ScaleReading& reading);

class ScaleStream {
public:
    struct Step {
        enum Kind { Send, Silent, Close } kind;
        std::string text;
    };

    // The readings are sent in order; the last one is then repeated for ever, as a scale keeps
    // repeating the weight on its plate. No readings: a stable zero.
    ScaleStream(ScaleFormat format, std::vector<ScaleReading> readings, ScaleFaults faults);

    Step next();
    // From the next string on, the scale repeats this reading, as when a box is put on its
    // plate; what was left of the sequence is dropped. The faults keep their count of ticks.
    void setReading(const ScaleReading& reading);
    // From the next string on, the scale shows these faults (as when its cable starts picking up
    // noise); the count of ticks goes on.
    void setFaults(const ScaleFaults& faults);

private:
    ScaleReading currentReading();

    ScaleFormat format_;
    std::vector<ScaleReading> readings_;
    ScaleFaults faults_;
    std::size_t ticks_ = 0;
    std::size_t reading_ = 0;
    int repeated_ = 0;
};

} // namespace devices
