#pragma once

#include <string>

namespace halvane {

// Raised by any display operation that fails (window, renderer, texture,
// surface). Carries what failed and the windowing library's own error text.
class DisplayError {
public:
    explicit DisplayError(std::string message) : message_(std::move(message)) {}
    // "<what> failed: <library error text>", taking the library's current
    // error text.
    static DisplayError fromLibrary(const std::string& what);

    const std::string& message() const { return message_; }
    // Tells the user what failed, on standard error.
    void report() const;

private:
    std::string message_;
};

}  // namespace halvane
