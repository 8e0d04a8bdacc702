#pragma once

#include <optional>
#include <string>

namespace halvane::studio {

// What a key asks of the studio beyond the transport state it changes.
struct TransportAction {
    enum class Kind {
        kNone,
        kSeek,  // to `time`
        kQuit,
        kToggleOverlay,
        kToggleStrip,
        kToggleFullscreen,
    };
    Kind kind = Kind::kNone;
    double time = 0.0;
};

// The transport of the studio: pause, speed, the A-B loop, exact seeks and
// the typed time entry. Pure state: the host feeds it keys and wall time and
// carries out the seeks it asks for.
class Transport {
public:
    static constexpr double kMinSpeed = 0.25;
    static constexpr double kMaxSpeed = 4.0;
    static constexpr double kShortStep = 1.0;
    static constexpr double kLongStep = 10.0;

    // One key press at demo time `now`.
    TransportAction onKey(int key, double now);

    // Demo seconds that pass in `wallSeconds` of wall time.
    double advance(double wallSeconds) const { return paused_ ? 0.0 : wallSeconds * speed_; }
    // Where the A-B loop sends demo time `now`, if it has passed B.
    std::optional<double> wrap(double now) const;

    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    double speed() const { return speed_; }
    bool exact() const { return exact_; }
    void setExact(bool exact) { exact_ = exact; }
    std::optional<double> markA() const { return markA_; }
    std::optional<double> markB() const { return markB_; }
    // The time being typed after 'g' (shown by the overlay), or none.
    const std::optional<std::string>& typedTime() const { return typed_; }

private:
    TransportAction typeKey(int key);

    bool paused_ = false;
    double speed_ = 1.0;
    bool exact_ = false;
    std::optional<double> markA_;
    std::optional<double> markB_;
    std::optional<std::string> typed_;
};

}  // namespace halvane::studio
