#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "base/Error.h"
#include "base/LogStream.h"
#include "pixels/Zbuffer.h"
#include "resources/Keytrack.h"
#include "resources/ResourceSymbols.h"

namespace halvane::test {

// ComponentFixture with the colour, depth-buffer and track symbols the
// palette, generator, film and depth components read, and a check for lines
// that creation must reject.
class PaletteVideoFixture : public ComponentFixture {
protected:
    Color& addColor(const char* name, std::uint32_t value) {
        auto symbol = std::make_unique<ColorSymbol>(Color{value});
        Color& ref = *symbol->value();
        Repository::instance().add(std::move(symbol), name);
        return ref;
    }
    Zbuffer& addZbuffer(const char* name, int w, int h) {
        auto depth = std::make_unique<Zbuffer>(w, h);
        Zbuffer& ref = *depth;
        Repository::instance().add(std::make_unique<ZbufferSymbol>(std::move(depth)), name);
        return ref;
    }
    // A linear track through (times[i], values[i]).
    template <typename Track>
    Track& addTrack(const char* name, const std::vector<typename Track::ValueType>& values,
                    const std::vector<float>& times) {
        auto track = std::make_unique<Track>(static_cast<int>(values.size()), kInterpolationLinear);
        for (size_t i = 0; i < values.size(); ++i) {
            track->values[i] = values[i];
            track->times[i] = times[i];
        }
        Track& ref = *track;
        Repository::instance().add(
            std::make_unique<typename TrackSymbolOf<Track>::Type>(std::move(track)), name);
        return ref;
    }

    // Creation of `line` fails with "<component> : bad parameters" and logs
    // the fatal block with `detail`.
    void expectRejected(const std::string& line, const std::string& component,
                        const std::string& detail) {
        logstream::instance().reset();
        logstream::instance().open();
        try {
            create(line);
            ADD_FAILURE() << "accepted: " << line;
        } catch (const error& e) {
            EXPECT_EQ(e.message(), component + " : bad parameters") << line;
        }
        logstream::instance().close();
        const std::string log = readFile("logfile.txt");
        EXPECT_NE(log.find("Fatal: " + component + " (main.txt) : " + detail), std::string::npos)
            << line << "\n"
            << log;
    }
};

}  // namespace halvane::test
