#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/PlayerHost.h"
#include "studio/ComponentTimes.h"
#include "studio/StudioAudio.h"
#include "studio/StudioScreen.h"
#include "studio/TimelineStrip.h"
#include "studio/Transport.h"

namespace halvane::studio {

class FileWatch;

// Where a run starts: at demo time `at`, reached by a jump of the clock or,
// when `exact`, by replaying every frame from 0 at the studio's frame rate.
struct RunPlan {
    double at = 0.0;
    bool exact = false;
};

struct StudioSettings {
    double fps = 50.0;     // frame rate of exact replays
    std::string shotFile;  // non-empty: write the first frame of the plan and quit
    bool sound = true;     // hear the music (the mix runs either way)
};

// The studio's host on the player's seam: one instance for the whole
// session, taking part in one run after another (each seek backward, loop
// wrap or reload is a new run of the same frame loop). It moves the demo
// clock for the transport, keeps the window between runs, and composes the
// shown frame from the demo's screen (never drawn on) and its own overlay.
class StudioHost final : public PlayerHost {
public:
    StudioHost(StudioScreen& screen, WallClock& wall, StudioSettings settings,
               FileWatch* watch = nullptr);
    ~StudioHost() override;

    // Before each run; installs that run's clock.
    void beginRun(const RunPlan& plan);
    // After each run (sound closed); removes the run's clock.
    void endRun();

    // Why the last run ended when the demo did not end it itself.
    bool quitRequested() const { return quit_; }
    const std::optional<RunPlan>& restartRequested() const { return restart_; }

    // After a run ended by endDemo (message empty) or an error (the
    // message's lines): keeps showing the last good picture, with the
    // message, until a seek, a change on disk or quit. Returns the next run,
    // or none to quit.
    std::optional<RunPlan> idle(const std::vector<std::string>& message);

    // PlayerHost
    void open(const DisplaySurface& surface) override;
    void sequencerReady(const Sequencer& sequencer) override { sequencer_ = &sequencer; }
    bool nextFrame() override;
    float clock() override;
    bool pollKey(DisplayKey& key) override;
    void present(const DisplaySurface& surface) override;
    void close() override {}

    Transport& transport() { return transport_; }
    bool overlayShown() const { return overlay_; }
    const ComponentTimes& componentTimes() const { return times_; }
    // The demo time of the last frame.
    double demoTimeNow() const { return lastDemo_; }
    // The last demo picture presented (without overlay), width x height.
    const std::vector<std::uint32_t>& picture() const { return picture_; }
    int pictureWidth() const { return width_; }
    int pictureHeight() const { return height_; }
    // Seconds the overlay, the strip and the messages took in the last frame.
    double overlaySeconds() const { return overlaySeconds_; }
    bool shotWritten() const { return shotWritten_; }
    // A shot was asked for and its frame has not come yet.
    bool shotPending() const { return shotPending_; }
    const std::string& shotProblem() const { return shotProblem_; }

private:
    void handleInput();
    void handleEvent(const StudioEvent& event);
    void requestSeek(double time);
    void alignClock(double time);
    void compose(const std::vector<std::string>* message);
    void drawOverlay();
    void drawProgress(double fraction);
    void showDisplay();
    void writeShot();

    StudioScreen& screen_;
    WallClock& wall_;
    StudioSettings settings_;
    FileWatch* watch_;
    Transport transport_;
    ComponentTimes times_;
    TimelineStrip strip_;
    std::unique_ptr<AudioOutput> output_;
    std::unique_ptr<StudioAudio> audio_;
    const Sequencer* sequencer_ = nullptr;

    // The run in progress.
    RunPlan plan_;
    std::optional<double> seekTarget_;  // the next frame jumps there
    bool replaying_ = false;
    long replayFrame_ = 0;
    long replayLast_ = 0;
    double lastProgressShown_ = 0.0;
    double virtual_ = 0.0;  // the run's clock, in seconds since its start
    double lastWall_ = 0.0;
    double lastDemo_ = 0.0;
    bool quit_ = false;
    std::optional<RunPlan> restart_;
    bool shotPending_ = false;
    bool shotWritten_ = false;
    std::string shotProblem_;

    // What is shown.
    bool overlay_ = false;
    bool stripShown_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> picture_;  // last good demo frame
    std::vector<std::uint32_t> display_;  // composed: picture, overlay, strip
    int displayHeight_ = 0;
    double frameSeconds_ = 0.0;
    double lastPresentWall_ = 0.0;
    double overlaySeconds_ = 0.0;  // the overlay's own cost last frame
};

}  // namespace halvane::studio
