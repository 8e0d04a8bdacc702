/*
 * Turns key presses into changes of playback state or into one action returned for the caller to
 * carry out; no seek happens here. While typed_ holds a string, even an empty one, onKey passes
 * every key to typeKey, so the shortcuts stay off until Enter or Escape ends the entry.
 */
#include "studio/Transport.h"

#include <algorithm>
#include <cstdlib>

#include "studio/StudioEvent.h"

namespace halvane::studio {

namespace {

// Steps back near the start stop at 0: from 0.4 s, Left asks for 0, not -0.6.
TransportAction seekTo(double time) {
    return {TransportAction::Kind::kSeek, std::max(0.0, time)};
}

TransportAction act(TransportAction::Kind kind) {
    return {kind, 0.0};
}

}  // namespace

// typed_ must hold a value on entry. text refers to the string inside it, so nothing may read text
// after a reset.
TransportAction Transport::typeKey(int key) {
    std::string& text = *typed_;
    if (key == kKeyEnter) {
        char* end = nullptr;
        const double time = std::strtod(text.c_str(), &end);
        // The whole entry must be a number: "12.5" seeks, while "1.2.3", "." and an empty entry
        // just close it.
        const bool valid = !text.empty() && end == text.c_str() + text.size();
        typed_.reset();
        return valid ? seekTo(time) : act(TransportAction::Kind::kNone);
    }
    if (key == kKeyEscape) {
        typed_.reset();
    } else if (key == kKeyBackspace) {
        if (!text.empty()) {
            text.pop_back();
        }
    } else if (((key >= '0' && key <= '9') || key == '.') && text.size() < 16) {
        text.push_back(static_cast<char>(key));
    }
    return act(TransportAction::Kind::kNone);
}

TransportAction Transport::onKey(int key, double now) {
    using Kind = TransportAction::Kind;
    if (typed_) {
        return typeKey(key);
    }
    switch (key) {
        case kKeyEscape:
            return act(Kind::kQuit);
        case kKeySpace:
            paused_ = !paused_;
            break;
        case kKeyLeft:
            return seekTo(now - kShortStep);
        case kKeyRight:
            return seekTo(now + kShortStep);
        case kKeyPageUp:
            return seekTo(now - kLongStep);
        case kKeyPageDown:
            return seekTo(now + kLongStep);
        case kKeyHome:
            return seekTo(0.0);
        case '[':
            // The marks can be set in either order; wrap ignores them until A lies before B.
            markA_ = now;
            break;
        case ']':
            markB_ = now;
            break;
        case '\\':
            markA_.reset();
            markB_.reset();
            break;
        case '-':
            // Halving and doubling are exact in binary, so equal steps down and up return to
            // exactly 1.0 unless a limit cut one short.
            speed_ = std::max(kMinSpeed, speed_ * 0.5);
            break;
        case '=':
            speed_ = std::min(kMaxSpeed, speed_ * 2.0);
            break;
        case 'g':
            typed_.emplace();
            break;
        case 'e':
            exact_ = !exact_;
            break;
        case kKeyTab:
            return act(Kind::kToggleOverlay);
        case 't':
            return act(Kind::kToggleStrip);
        case 'f':
            return act(Kind::kToggleFullscreen);
        default:
            break;
    }
    return act(Kind::kNone);
}

// With A at 10 and B at 20, 19.9 gives none and 20 already gives 10. Any overshoot past B is
// dropped.
std::optional<double> Transport::wrap(double now) const {
    if (!markA_ || !markB_ || !(*markA_ < *markB_) || now < *markB_) {
        return std::nullopt;
    }
    return *markA_;
}

}  // namespace halvane::studio
