#pragma once

#include <exception>
#include <string>

namespace halvane {

// The program's one exception type. Raised by any subsystem for an
// unrecoverable problem; the player shell logs "exeption : " and the message
// and ends the run in order.
class error : public std::exception {
public:
    explicit error(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const noexcept { return message_; }

private:
    std::string message_;
};

}  // namespace halvane
