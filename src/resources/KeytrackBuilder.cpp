#include "resources/KeytrackBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/Error.h"
#include "base/LogStream.h"
#include "io/TextParser.h"

namespace halvane {

namespace {

[[noreturn]] void fail(const std::string& message) {
    logErrorBlock(message);
    throw error(message);
}

bool finite(float v) {
    return std::isfinite(v);
}

// One key value in file order; false when a float is not finite.
bool readValue(TextParser& parser, int& v) {
    v = parser.readInt();
    return true;
}
bool readValue(TextParser& parser, float& v) {
    v = parser.readFloat();
    return finite(v);
}
bool readValue(TextParser& parser, TrackVector2& v) {
    v.x = parser.readFloat();
    v.y = parser.readFloat();
    return finite(v.x) && finite(v.y);
}
bool readValue(TextParser& parser, TrackVector3& v) {
    v.x = parser.readFloat();
    v.y = parser.readFloat();
    v.z = parser.readFloat();
    return finite(v.x) && finite(v.y) && finite(v.z);
}
bool readValue(TextParser& parser, SpritePlacement& v) {
    v.x = parser.readFloat();
    v.y = parser.readFloat();
    v.scaleX = parser.readFloat();
    v.scaleY = parser.readFloat();
    return finite(v.x) && finite(v.y) && finite(v.scaleX) && finite(v.scaleY);
}

}  // namespace

template <typename Track>
std::unique_ptr<Track> buildKeytrack(const std::string& fileName) {
    using Value = typename Track::ValueType;
    TextParser parser(fileName);
    if (!parser.nextLine()) {
        fail("Keytrack Building : no header line in " + fileName);
    }
    const int interpolation = token2interpolation(parser.readToken());
    const int declared = parser.readInt();
    const float scale = parser.readFloat();
    if (declared <= 0) {
        fail("Keytrack Building : key count " + std::to_string(declared) + " is not positive in " +
             fileName);
    }
    if (!finite(scale)) {
        fail("Keytrack Building : time scale is not a finite number in " + fileName);
    }

    // Keys are collected as they are read, so a huge declared count costs
    // nothing beyond the lines the file really holds.
    std::vector<Value> values;
    std::vector<float> times;
    while (static_cast<int>(values.size()) < declared && parser.nextLine()) {
        Value v{};
        if (!readValue(parser, v)) {
            fail("Keytrack Building : key " + std::to_string(values.size()) +
                 " has a value that is not a finite number in " + fileName);
        }
        const float time = parser.readFloat() * scale;
        if (!finite(time)) {
            fail("Keytrack Building : key " + std::to_string(values.size()) +
                 " has a time that is not a finite number in " + fileName);
        }
        if (!times.empty() && time < times.back()) {
            fail("Keytrack Building : key " + std::to_string(values.size()) +
                 " has a time below the previous key in " + fileName);
        }
        values.push_back(v);
        times.push_back(time);
    }
    const int keys = static_cast<int>(values.size());
    if (keys < declared) {
        logLine("Keytrack Building : ", "there is only ", keys, " keys in ", fileName);
    }
    if (keys == 0) {
        fail("Keytrack Building : no key line in " + fileName);
    }
    if (keys > 1 && !(times.back() > 0.0f)) {
        fail("Keytrack Building : period (last key time) is 0 or negative in " + fileName);
    }

    auto track = std::make_unique<Track>(keys, interpolation);
    for (int i = 0; i < keys; ++i) {
        track->values[i] = values[i];
        track->times[i] = times[i];
    }
    return track;
}

template std::unique_ptr<KeytrackInt> buildKeytrack<KeytrackInt>(const std::string&);
template std::unique_ptr<KeytrackFloat> buildKeytrack<KeytrackFloat>(const std::string&);
template std::unique_ptr<KeytrackVector2> buildKeytrack<KeytrackVector2>(const std::string&);
template std::unique_ptr<KeytrackVector3> buildKeytrack<KeytrackVector3>(const std::string&);
template std::unique_ptr<KeytrackSprite> buildKeytrack<KeytrackSprite>(const std::string&);

}  // namespace halvane
