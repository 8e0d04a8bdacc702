#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../shell/DemoFolder.h"
#include "shell/DisplaySurface.h"
#include "shell/Player.h"
#include "studio/FileWatch.h"
#include "studio/Studio.h"
#include "studio/StudioHost.h"

namespace halvane::test {

// A stateless demo whose picture moves with time: a level track, a moving
// sprite and, from 10 s to 30 s, a composite whose script waits twice.
inline const std::string kStudioConfig = "64\n48\n48\n0\n16\n4\nNOSOUND\n";
inline const std::string kStudioMain =
    "add black Color 0 0 0 0\n"
    "add white Color 0 255 255 255\n"
    "add font Layer32bpp police.pcx\n"
    "add move KeytrackSprite move.txt\n"
    "add level KeytrackInt level.txt\n"
    "fillColor32bpp screen black constInt 32\n"
    "0 100 0 1 0\n"
    "fillColor32bpp screen white level\n"
    "0 100 0 1 1\n"
    "spriteKeytrack32bpp screen font move constInt 32\n"
    "0 100 0 1 2\n"
    "composite part.txt\n"
    "10 30 0 1 3\n"
    "wait 100\n"
    "endDemo\n";
inline const std::string kStudioPart =
    "fillColor32bpp screen white constInt 8\n"
    "0 1.5 0 1 0\n"
    "wait 1\n"
    "spriteKeytrack32bpp screen font constSprite 0.5 0.5 1 1 constInt 16\n"
    "1 20 0 1 1\n"
    "wait 1.5\n"
    "fillColor32bpp screen black constInt 4\n"
    "2 20 0 1 2\n";

class StudioDemo : public DemoFolder {
public:
    StudioDemo() : DemoFolder(kStudioConfig, kStudioMain) {
        writeFile("part.txt", kStudioPart);
        writeFile("move.txt", "linear 2 1.0\n-1 -1 1 1 0\n1 1 1 1 20\n");
        writeFile("level.txt", "linear 2 1.0\n1 0\n31 40\n");
    }
};

// Wall time in steps of 1/64 s (exact in binary, so speeds compare exactly).
class SteppedClock final : public studio::WallClock {
public:
    static constexpr double kStep = 1.0 / 64.0;
    double now() override { return now_; }
    void sleep(double seconds) override { now_ += seconds; }
    void step() { now_ += kStep; }

private:
    double now_ = 0.0;
};

// A window that plays a script of events, keyed by the number of frames
// shown before them, and records every frame it shows with the demo time.
// When the script is over it closes.
class ScriptedScreen final : public studio::StudioScreen {
public:
    struct Shown {
        double demoTime = 0.0;
        double wallTime = 0.0;
        std::vector<std::uint32_t> pixels;
    };

    explicit ScriptedScreen(SteppedClock& clock, int lastShow) : clock_(clock), last_(lastShow) {}

    void attach(const studio::StudioHost& host) { host_ = &host; }
    void key(int atShow, int code) {
        script_.emplace(atShow, studio::StudioEvent{studio::StudioEvent::Kind::kKey, code});
    }
    void type(int atShow, const std::string& keys) {
        for (char c : keys) {
            key(atShow, c);
        }
    }
    void click(int atShow, int x, int y) {
        script_.emplace(atShow,
                        studio::StudioEvent{studio::StudioEvent::Kind::kClick, 0, false, x, y});
    }
    // Called after the given show (edits on disk and the like).
    void at(int show, std::function<void()> action) { actions_.emplace(show, std::move(action)); }

    void show(const std::uint32_t* pixels, int width, int height) override {
        shown.push_back({host_ ? host_->demoTimeNow() : 0.0, clock_.now(),
                         std::vector<std::uint32_t>(
                             pixels, pixels + static_cast<std::size_t>(width) * height)});
        width_ = width;
        height_ = height;
        clock_.step();
        auto range = actions_.equal_range(static_cast<int>(shown.size()));
        for (auto it = range.first; it != range.second; ++it) {
            it->second();
        }
    }
    bool poll(studio::StudioEvent& event) override {
        const int count = static_cast<int>(shown.size());
        if (count >= last_) {
            event = studio::StudioEvent{studio::StudioEvent::Kind::kQuit};
            return true;
        }
        auto it = script_.begin();
        if (it == script_.end() || it->first > count) {
            return false;
        }
        event = it->second;
        script_.erase(it);
        return true;
    }
    void toggleFullscreen() override { ++fullscreenToggles; }
    void close() override {}

    int width() const { return width_; }
    int height() const { return height_; }

    std::vector<Shown> shown;
    int fullscreenToggles = 0;

private:
    SteppedClock& clock_;
    const studio::StudioHost* host_ = nullptr;
    int last_;
    std::multimap<int, studio::StudioEvent> script_;
    std::multimap<int, std::function<void()>> actions_;
    int width_ = 0;
    int height_ = 0;
};

// The frame a run of the working directory's demo shows when its frames
// come at the given clock readings (the offline renderer's --times and
// --fps runs on a demo without music).
class ReferenceHost final : public PlayerHost {
public:
    explicit ReferenceHost(std::vector<float> times) : times_(std::move(times)) {}
    void open(const DisplaySurface&) override {}
    bool nextFrame() override { return next_ < times_.size(); }
    float clock() override { return times_[next_]; }
    bool pollKey(DisplayKey&) override { return false; }
    void present(const DisplaySurface& surface) override {
        frame.assign(
            surface.pixels(),
            surface.pixels() + static_cast<std::size_t>(surface.width()) * surface.height());
        ++next_;
    }
    void close() override {}

    std::vector<std::uint32_t> frame;

private:
    std::vector<float> times_;
    std::size_t next_ = 0;
};

inline std::vector<std::uint32_t> referenceFrame(std::vector<float> times) {
    ReferenceHost host(std::move(times));
    runPlayer(host);
    return host.frame;
}

// Frame k / fps for k = 0 .. last.
inline std::vector<float> fixedRate(long last, double fps) {
    std::vector<float> times;
    for (long k = 0; k <= last; ++k) {
        times.push_back(static_cast<float>(static_cast<double>(k) / fps));
    }
    return times;
}

}  // namespace halvane::test
