/*
 * Turns a keyframe text file into a newly allocated track. buildKeytrack parses the header,
 * gathers keys line by line into growing vectors, and copies them into the track's arrays only
 * once the whole list has passed its checks. The overloads of readValue and numbersOf let one
 * template serve the five value types. Input that cannot give a usable track ends in fail, which
 * logs and throws; a key count that disagrees with the lines, or a malformed number, only gives a
 * warning.
 */
#include "resources/KeytrackBuilder.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Error.h"
#include "base/LogStream.h"
#include "base/Warnings.h"
#include "io/TextParser.h"

namespace halvane {

namespace {

[[noreturn]] void fail(const std::string& message) {
    logErrorBlock(message);
    throw error(message);
}

// False for NaN and both infinities. NaN has to be caught explicitly, because every ordering
// comparison with it is false and the time order check would let it through.
bool finite(float v) {
    return std::isfinite(v);
}

// One key value in file order; false when a float is not finite.
bool readValue(TextParser& parser, int& v) {
    // An int has no NaN or infinity, so this overload always reports success.
    v = parser.readInt();
    return true;
}
bool readValue(TextParser& parser, float& v) {
    v = parser.readFloat();
    return finite(v);
}
bool readValue(TextParser& parser, TrackVector2& v) {
    // One statement per component fixes the reading order, since each call moves the parser on.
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

// Numbers on a key line: the value's, then the time.
constexpr int numbersOf(const int&) {
    return 2;
}
constexpr int numbersOf(const float&) {
    return 2;
}
constexpr int numbersOf(const TrackVector2&) {
    return 3;
}
constexpr int numbersOf(const TrackVector3&) {
    return 4;
}
// Each count must stay one above what the matching readValue reads; the argument only picks the
// overload.
constexpr int numbersOf(const SpritePlacement&) {
    return 5;
}

// Names the first `count` tokens of a key line that are not whole numbers:
// the parser reads the number they start with (O.8 as 0, 6,28 as 6), which is
// rarely meant. Whatever follows them on the line is not read.
void warnAboutNonNumbers(const TextParser& parser, int count) {
    const std::string line = parser.lineText();
    std::size_t at = 0;
    while (at < line.size() && count-- > 0) {
        // The cast matters: isspace is undefined for the negative values a plain char can hold.
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) {
            ++at;
        }
        // A line that ends early, or turns into a comment, is not reported here.
        if (at >= line.size() || line[at] == '#') {
            return;
        }
        std::size_t end = at;
        while (end < line.size() && line[end] != '#' &&
               !std::isspace(static_cast<unsigned char>(line[end]))) {
            ++end;
        }
        const std::string token = line.substr(at, end - at);
        char* stop = nullptr;
        std::strtod(token.c_str(), &stop);
        // strtod must consume the whole token: for 6,28 it stops at the comma, so the token is
        // reported. Spellings it accepts, such as nan, or 2.5 on an integer track, give no
        // warning.
        if (stop != token.c_str() + token.size()) {
            logWarning(parser.fileName() + ":" + std::to_string(parser.lineNumber()) + ": " +
                       token + " is not a number (write numbers with a dot, as in 0.8)");
        }
        at = end + (end < line.size() && line[end] == '#');
    }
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
    // Stopping here blames the header; otherwise the first key's time would be reported instead.
    if (!finite(scale)) {
        fail("Keytrack Building : time scale is not a finite number in " + fileName);
    }

    // Keys are collected as they are read, so a huge declared count costs
    // nothing beyond the lines the file really holds.
    std::vector<Value> values;
    // Runs parallel to values: index i in both is the same key.
    std::vector<float> times;
    // The size is tested first, so nextLine is not called once the declared count is reached and a
    // surplus line is left for the check below.
    while (static_cast<int>(values.size()) < declared && parser.nextLine()) {
        Value v{};
        warnAboutNonNumbers(parser, numbersOf(v));
        if (!readValue(parser, v)) {
            fail("Keytrack Building : key " + std::to_string(values.size()) +
                 " has a value that is not a finite number in " + fileName);
        }
        // The time is the last number, so it is read after the value. With scale 0.5 a written 4
        // is stored as 2; testing the product also catches an overflow.
        const float time = parser.readFloat() * scale;
        if (!finite(time)) {
            fail("Keytrack Building : key " + std::to_string(values.size()) +
                 " has a time that is not a finite number in " + fileName);
        }
        // Equal times are allowed: with 0, 1, 1, 2 the value jumps at time 1, because findSegment
        // steps over the empty segment.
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
        logWarning(fileName + ": the header declares " + std::to_string(declared) +
                   " keys but only " + std::to_string(keys) + " key lines follow");
    } else if (parser.nextLine()) {
        // The nextLine call in the condition has moved the parser onto the surplus line, so
        // lineNumber points at it.
        logWarning(fileName + ":" + std::to_string(parser.lineNumber()) + ": the header declares " +
                   std::to_string(declared) + " keys; this line and any after it are not read");
    }
    if (keys == 0) {
        fail("Keytrack Building : no key line in " + fileName);
    }
    // One key needs no period, as evaluate returns it directly. With more keys, fold would turn
    // every time into 0 if the period were not positive.
    if (keys > 1 && !(times.back() > 0.0f)) {
        fail("Keytrack Building : period (last key time) is 0 or negative in " + fileName);
    }

    // Sized by the keys actually read, not by the declared count.
    auto track = std::make_unique<Track>(keys, interpolation);
    for (int i = 0; i < keys; ++i) {
        track->values[i] = values[i];
        track->times[i] = times[i];
    }
    return track;
}

// The template body is visible only here, so a further track type needs its own line or its users
// fail to link.
template std::unique_ptr<KeytrackInt> buildKeytrack<KeytrackInt>(const std::string&);
template std::unique_ptr<KeytrackFloat> buildKeytrack<KeytrackFloat>(const std::string&);
template std::unique_ptr<KeytrackVector2> buildKeytrack<KeytrackVector2>(const std::string&);
template std::unique_ptr<KeytrackVector3> buildKeytrack<KeytrackVector3>(const std::string&);
template std::unique_ptr<KeytrackSprite> buildKeytrack<KeytrackSprite>(const std::string&);

}  // namespace halvane
