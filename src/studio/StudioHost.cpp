/*
 * Drives the player's frame loop from the studio's controls. Within a frame, nextFrame() takes
 * input and advances virtual time, clock() turns that into the demo's time, and present() keeps
 * the picture and shows it with the overlay and strip. Seeks go forward by moving the clock, or
 * otherwise by asking for a new run, which nextFrame() signals by returning false. An exact run
 * first replays frames at a fixed rate up to its target. beginRun() has to come first, as it
 * creates the audio clock the other steps use; between runs idle() takes over the window.
 */
#include "studio/StudioHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "PngWriter.h"
#include "RenderOptions.h"
#include "shell/DisplaySurface.h"
#include "sound/SoundLibrary.h"
#include "sound/SoundState.h"
#include "studio/FileWatch.h"

namespace halvane::studio {

namespace {

constexpr std::uint32_t kText = 0xffffffffu;
constexpr std::uint32_t kMark = 0xffffd040u;
constexpr std::uint32_t kErrorText = 0xffff6060u;
constexpr int kFallbackWidth = 320;
constexpr int kFallbackHeight = 200;
constexpr double kIdleStep = 1.0 / 60.0;
constexpr double kProgressStep = 0.1;  // seconds of wall time between progress bars
// Writes to the folder come in bursts (an editor saves in several steps).
constexpr double kReloadSettle = 0.1;

}  // namespace

StudioHost::StudioHost(StudioScreen& screen, WallClock& wall, StudioSettings settings,
                       FileWatch* watch)
    : screen_(screen), wall_(wall), settings_(std::move(settings)), watch_(watch) {
    if (settings_.sound) {
        output_ = std::make_unique<AudioOutput>();
        if (!output_->open()) {
            // Without a working output the pointer is null, and each run is then clocked and mixed
            // silently.
            output_.reset();
        }
    }
}

StudioHost::~StudioHost() = default;

void StudioHost::beginRun(const RunPlan& plan) {
    plan_ = plan;
    restart_.reset();
    quit_ = false;
    sequencer_ = nullptr;
    virtual_ = 0.0;
    lastDemo_ = 0.0;
    replaying_ = plan.exact;
    replayFrame_ = 0;
    // A plan for 2.5 seconds at 60 frames per second replays frames 0 to 150.
    replayLast_ = plan.exact ? std::llround(plan.at * settings_.fps) : 0;
    seekTarget_.reset();
    // Even a start at 0 is set up as a seek, so the run's first frame is recognised in present()
    // as the one the plan asked for.
    if (!plan.exact) {
        seekTarget_ = plan.at;
    }
    // A shot already written is not requested again by later runs.
    shotPending_ = !settings_.shotFile.empty() && !shotWritten_;
    lastWall_ = wall_.now();
    lastProgressShown_ = lastWall_;
    // Drops sound left over from the previous run before the new clock starts.
    if (output_) {
        output_->flush();
    }
    audio_ = std::make_unique<StudioAudio>(output_.get());
}

void StudioHost::endRun() {
    sequencer_ = nullptr;
    audio_.reset();
}

void StudioHost::open(const DisplaySurface& surface) {
    // An unchanged size keeps the old picture, which the progress bar is drawn over during a
    // replay.
    if (surface.width() != width_ || surface.height() != height_) {
        width_ = surface.width();
        height_ = surface.height();
        picture_.assign(static_cast<std::size_t>(width_) * height_, 0u);
    }
}

void StudioHost::requestSeek(double time) {
    time = std::max(0.0, time);
    if (output_) {
        output_->flush();
    }
    // A running demo cannot go back, and exact mode needs every frame from the start, so both ask
    // for a new run. At 12 seconds in normal mode, a seek to 5 restarts with a plan for 5, while a
    // seek to 20 only sets the target for the next frame.
    if (transport_.exact() || time < lastDemo_) {
        restart_ = RunPlan{time, transport_.exact()};
    } else {
        seekTarget_ = time;
    }
}

void StudioHost::handleEvent(const StudioEvent& event) {
    using Kind = TransportAction::Kind;
    if (event.kind == StudioEvent::Kind::kQuit) {
        quit_ = true;
        return;
    }
    if (event.kind == StudioEvent::Kind::kClick) {
        // The strip lies directly below the picture, so its rows start at height_. Clicks in the
        // picture are ignored.
        if (stripShown_ && event.y >= height_ && event.y < height_ + TimelineStrip::kHeight) {
            requestSeek(strip_.timeAt(event.x, width_));
        }
        return;
    }
    const bool wasPaused = transport_.paused();
    const TransportAction action = transport_.onKey(event.key, lastDemo_);
    // Either change of the pause state drops queued sound, so a pause is heard at once.
    if (transport_.paused() != wasPaused && output_) {
        output_->flush();
    }
    switch (action.kind) {
        case Kind::kSeek:
            requestSeek(action.time);
            break;
        case Kind::kQuit:
            quit_ = true;
            break;
        case Kind::kToggleOverlay:
            overlay_ = !overlay_;
            break;
        case Kind::kToggleStrip:
            stripShown_ = !stripShown_;
            break;
        case Kind::kToggleFullscreen:
            screen_.toggleFullscreen();
            break;
        case Kind::kNone:
            break;
    }
}

void StudioHost::handleInput() {
    StudioEvent event;
    while (!quit_ && screen_.poll(event)) {
        handleEvent(event);
    }
    if (watch_ != nullptr && !quit_ && watch_->changed()) {
        // Let the burst of writes finish, then reload at the same time.
        do {
            // Each check also drains the watch, so the loop ends after the first interval of 0.1
            // seconds without a change.
            wall_.sleep(kReloadSettle);
        } while (watch_->changed());
        // This replaces a restart that a seek in the same round of input may have asked for.
        restart_ = RunPlan{lastDemo_, transport_.exact()};
    }
}

// Decides whether the player runs another frame. While paused it stays in here, redrawing and
// sleeping, until input resumes play, seeks, or ends the run.
bool StudioHost::nextFrame() {
    if (quit_ || restart_) {
        return false;
    }
    if (replaying_) {
        // Only closing the window counts while replaying.
        StudioEvent event;
        while (screen_.poll(event)) {
            if (event.kind == StudioEvent::Kind::kQuit ||
                (event.kind == StudioEvent::Kind::kKey && event.key == kKeyEscape)) {
                quit_ = true;
            }
        }
        return !quit_;
    }
    for (;;) {
        handleInput();
        if (quit_ || restart_) {
            return false;
        }
        // A seek gets through even when paused: one frame is run at the target, and then the pause
        // holds again.
        if (seekTarget_ || !transport_.paused()) {
            break;
        }
        // Paused: the picture and the clock hold; the overlay still follows keys.
        compose(nullptr);
        showDisplay();
        wall_.sleep(kIdleStep);
        // Keeps the time spent paused out of the next advance.
        lastWall_ = wall_.now();
    }
    const double wallNow = wall_.now();
    // With a seek pending, clock() moves the virtual time by the distance of the jump instead.
    if (!seekTarget_) {
        virtual_ += transport_.advance(wallNow - lastWall_);
    }
    lastWall_ = wallNow;
    return true;
}

// Gives the frame its demo time and clears the component rows, so it has to run before the frame's
// components do. The virtual time always goes forward within a run, while the demo time is derived
// from it and may be offset.
float StudioHost::clock() {
    times_.beginFrame();
    float t;
    if (replaying_) {
        // As the offline renderer: frame k at k / fps, the mix up to it.
        virtual_ = static_cast<double>(replayFrame_) / settings_.fps;
        // The replay is mixed but not heard, since its frames run at whatever pace the machine
        // allows.
        audio_->setTime(virtual_, false);
        t = demoTime();
    } else if (seekTarget_) {
        // The frame after a seek reads the target itself, as a run whose
        // first frame is at that time does.
        virtual_ += std::max(0.0, *seekTarget_ - lastDemo_);
        // Only the difference is added: a seek from 4 to 10 moves the virtual time by 6, whatever
        // offset lies between the two clocks.
        audio_->skipTo(virtual_);
        t = static_cast<float>(*seekTarget_);
    } else {
        // Sound is sent out at normal speed only; at other speeds the mix goes on unheard.
        audio_->setTime(virtual_, transport_.speed() == 1.0);
        t = demoTime();
    }
    lastDemo_ = t;
    return t;
}

bool StudioHost::pollKey(DisplayKey&) {
    // Every key is the studio's; the player's Space and Escape do not apply.
    return false;
}

// With a clock offset of 2, a seek to 12 gives a local time of 10 seconds, so a song is moved to
// 10000 milliseconds and the timer to 10.
void StudioHost::alignClock(double time) {
    // Music started in the jump's frame begins at its own start; move it (and
    // the timer behind the clock) so that the clock goes on from `time`.
    const double local = time - soundState.clockOffset;
    SoundLibrary& library = SoundLibrary::instance();
    if (soundState.song != nullptr) {
        library.setSongTime(soundState.song, local * 1000.0);
    } else if (soundState.stream != nullptr) {
        library.setStreamTime(soundState.stream, static_cast<int>(local * 1000.0));
    }
    soundTimer().set(local);
}

// Finishes a frame: counts it silently during a replay, otherwise copies and shows it. The frame
// that reaches the plan's or a seek's time is marked, because a pending shot must be taken from
// exactly that one.
void StudioHost::present(const DisplaySurface& surface) {
    bool planFrame = false;
    if (replaying_) {
        // With a last frame of 150, frames 0 to 149 return from here without being shown, and
        // frame 150 goes on to be displayed.
        if (replayFrame_ < replayLast_) {
            ++replayFrame_;
            const double now = wall_.now();
            if (now - lastProgressShown_ >= kProgressStep) {
                lastProgressShown_ = now;
                // Progress is limited by wall time, so drawing it does not slow a fast replay
                // much.
                drawProgress(static_cast<double>(replayFrame_) / std::max(1L, replayLast_));
            }
            return;
        }
        replaying_ = false;
        // Without this the whole duration of the replay would be added to the clock in the next
        // frame.
        lastWall_ = wall_.now();
        planFrame = true;
    } else if (seekTarget_) {
        alignClock(*seekTarget_);
        // The target has to last until here: clock() read it earlier in this frame, and
        // alignClock() needs it once the music has started.
        seekTarget_.reset();
        planFrame = true;
    }
    const std::uint32_t* pixels = surface.pixels();
    // The copy takes its length from picture_, so open() must have been called with this surface's
    // size.
    std::copy(pixels, pixels + picture_.size(), picture_.begin());
    const double now = wall_.now();
    frameSeconds_ = now - lastPresentWall_;
    lastPresentWall_ = now;
    compose(nullptr);
    showDisplay();
    if (planFrame && shotPending_) {
        writeShot();
        // The shot ends the session, so a loop's jump back no longer matters.
        return;
    }
    // At the end of a marked loop this asks for a jump back, which goes through requestSeek() and
    // therefore starts a new run.
    if (const std::optional<double> back = transport_.wrap(lastDemo_)) {
        requestSeek(*back);
    }
}

void StudioHost::writeShot() {
    shotPending_ = false;
    // The same encoding as the renderer's frames by default, so that a shot and a
    // rendered frame of the same time are the same file.
    render::PngWriter png(width_, height_, render::RenderOptions{}.pngLevel);
    // An empty string means success. The picture is written without overlay or strip, as those
    // exist only in display_.
    shotProblem_ = png.write(settings_.shotFile, picture_.data());
    shotWritten_ = shotProblem_.empty();
    // Set after a failure too; runStudio() then tells the two cases apart by the problem text.
    quit_ = true;
}

void StudioHost::showDisplay() {
    screen_.show(display_.data(), width_, displayHeight_);
}

// Builds the display from the untouched picture, so old text never accumulates. The overlay goes
// on first, then the typed time, then a message, with the strip below them all.
void StudioHost::compose(const std::vector<std::string>* message) {
    const auto start = std::chrono::steady_clock::now();
    displayHeight_ = height_ + (stripShown_ ? TimelineStrip::kHeight : 0);
    display_.resize(static_cast<std::size_t>(width_) * displayHeight_);
    // Both buffers have the same width, so the picture fills the first height_ rows and any strip
    // rows follow.
    std::copy(picture_.begin(), picture_.end(), display_.begin());
    const Canvas canvas{display_.data(), width_, displayHeight_};
    if (overlay_) {
        drawOverlay();
    }
    if (transport_.typedTime()) {
        const std::string line = "GO TO: " + *transport_.typedTime() + "_";
        shadeRect(canvas, 0, height_ - kLineHeight - 2, width_, kLineHeight + 2);
        drawText(canvas, 2, height_ - kLineHeight - 1, line, kMark);
    }
    if (message != nullptr && !message->empty()) {
        const int lines = static_cast<int>(message->size());
        // Centres the message; one taller than the picture starts at the top.
        const int top = std::max(0, height_ / 2 - lines * kLineHeight / 2);
        shadeRect(canvas, 0, top - 2, width_, lines * kLineHeight + 4);
        for (int i = 0; i < lines; ++i) {
            drawText(canvas, 2, top + i * kLineHeight, (*message)[i], kErrorText);
        }
    }
    if (stripShown_) {
        if (sequencer_ != nullptr) {
            strip_.draw(canvas, height_, *sequencer_, lastDemo_);
        } else {
            fillRect(canvas, 0, height_, width_, TimelineStrip::kHeight, 0xff101018u);
        }
    }
    // Known only after drawing, so the overlay shows the cost of the previous composition.
    overlaySeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void StudioHost::drawOverlay() {
    const Canvas canvas{display_.data(), width_, height_};
    char line[160];
    // An interval of 0.02 seconds reads as 20.0 MS and 50 FPS; zero is shown as 0 FPS to avoid a
    // division by zero.
    const double fps = frameSeconds_ > 0.0 ? 1.0 / frameSeconds_ : 0.0;
    std::snprintf(line, sizeof line, "T %.2f  FRAME %.1f MS  %.0f FPS  SPEED %gX%s%s", lastDemo_,
                  frameSeconds_ * 1000.0, fps, transport_.speed(),
                  transport_.paused() ? "  PAUSED" : "", transport_.exact() ? "  EXACT" : "");
    // Two heading lines, one per listed run and one more if some were dropped: five runs with none
    // dropped shade seven rows.
    const int rows = times_.rowCount() + 2 + (times_.dropped() > 0 ? 1 : 0);
    shadeRect(canvas, 0, 0, width_, rows * kLineHeight + 2);
    drawText(canvas, 2, 1, line, kText);
    int y = 1 + kLineHeight;
    if (transport_.markA() || transport_.markB()) {
        // A mark that is not set is printed as -1.00.
        std::snprintf(line, sizeof line, "LOOP A %.2f  B %.2f  OVERLAY %.0f US",
                      transport_.markA().value_or(-1.0), transport_.markB().value_or(-1.0),
                      overlaySeconds_ * 1e6);
    } else {
        std::snprintf(line, sizeof line, "OVERLAY %.0f US", overlaySeconds_ * 1e6);
    }
    drawText(canvas, 2, y, line, kText);
    y += kLineHeight;
    const int costliest = times_.costliest();
    for (int i = 0; i < times_.rowCount(); ++i) {
        const ComponentTimes::Row& row = times_.row(i);
        // The width argument indents by two spaces per level, so a run at depth 2 is moved in by
        // four.
        std::snprintf(line, sizeof line, "%s%*s%s %s [%g %g] ORDER %d LOCAL %.2f %.0f US",
                      i == costliest ? "*" : " ", row.depth * 2, "", row.keyword, row.script.data(),
                      row.begin, row.end, row.order, row.localTime, row.microseconds);
        drawText(canvas, 2, y, line, i == costliest ? kMark : kText);
        y += kLineHeight;
    }
    if (times_.dropped() > 0) {
        std::snprintf(line, sizeof line, " ... %d MORE", times_.dropped());
        drawText(canvas, 2, y, line, kText);
    }
}

// Draws over the last picture that was shown, leaving out the strip and the overlay. A picture 320
// wide gets a bar of 240 starting at x = 40.
void StudioHost::drawProgress(double fraction) {
    displayHeight_ = height_;
    display_.resize(static_cast<std::size_t>(width_) * height_);
    std::copy(picture_.begin(), picture_.end(), display_.begin());
    const Canvas canvas{display_.data(), width_, height_};
    const int barWidth = width_ * 3 / 4;
    const int x = (width_ - barWidth) / 2;
    const int y = height_ / 2 - 6;
    shadeRect(canvas, x - 2, y - kLineHeight - 4, barWidth + 4, kLineHeight + 18);
    drawText(canvas, x, y - kLineHeight - 2, "EXACT SEEK: REPLAYING", kText);
    fillRect(canvas, x, y, barWidth, 12, 0xff303040u);
    fillRect(canvas, x, y, static_cast<int>(barWidth * std::clamp(fraction, 0.0, 1.0)), 12,
             0xff40c080u);
    showDisplay();
}

// Keeps the window alive between runs and returns the plan for the next one, or nothing to quit.
// An empty message means the demo ended normally, and a notice is shown in its place.
std::optional<RunPlan> StudioHost::idle(const std::vector<std::string>& message) {
    sequencer_ = nullptr;
    const bool failed = !message.empty();
    std::vector<std::string> shown = message;
    if (!failed) {
        shown = {"END OF THE DEMO: SPACE OR HOME PLAYS FROM THE START"};
    }
    // A restart left over from the last run would otherwise end the wait immediately.
    restart_.reset();
    if (width_ == 0) {
        // The run failed before it had a picture: show the message on black.
        width_ = kFallbackWidth;
        height_ = kFallbackHeight;
        picture_.assign(static_cast<std::size_t>(width_) * height_, 0u);
    }
    for (;;) {
        StudioEvent event;
        while (!quit_ && !restart_ && screen_.poll(event)) {
            // After a normal end Space plays again from 0. It is taken before handleEvent() so
            // that the transport does not see it; after a failure it is passed on like other keys.
            if (!failed && event.kind == StudioEvent::Kind::kKey && event.key == kKeySpace) {
                restart_ = RunPlan{0.0, transport_.exact()};
                break;
            }
            handleEvent(event);
            // A seek past the last time only sets a target, but no run is left to carry it out. If
            // the demo ended at 30, a click at 40 becomes a new run planned for 40.
            if (seekTarget_) {
                restart_ = RunPlan{*seekTarget_, transport_.exact()};
                seekTarget_.reset();
            }
        }
        if (quit_) {
            return std::nullopt;
        }
        if (restart_) {
            // The new run starts playing even if the transport was paused.
            transport_.setPaused(false);
            return restart_;
        }
        if (watch_ != nullptr && watch_->changed()) {
            do {
                wall_.sleep(kReloadSettle);
            } while (watch_->changed());
            // A changed folder reloads the demo at the time where it stopped, which also retries a
            // failed run after an edit.
            return RunPlan{lastDemo_, transport_.exact()};
        }
        compose(&shown);
        showDisplay();
        wall_.sleep(kIdleStep);
    }
}

}  // namespace halvane::studio
