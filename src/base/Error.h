#pragma once

#include <exception>
#include <string>
#include <vector>

namespace halvane {

// The program's one exception type. Raised by any subsystem for an
// unrecoverable problem; the player shell logs "exeption : " and the message
// and ends the run in order.
class error : public std::exception {
public:
    explicit error(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const noexcept { return message_; }

    // Lines that the shell logs after the "exeption : " line: where the error
    // happened (innermost first) and hints for the author.
    const std::vector<std::string>& notes() const noexcept { return notes_; }
    void addNote(std::string note) { notes_.push_back(std::move(note)); }
    // Adds "at FILE:LINE: TEXT" for the first place, "from ..." for the
    // statements that led to it.
    void addPlace(const std::string& place) {
        notes_.push_back((places_++ == 0 ? "at " : "from ") + place);
    }
    int placeCount() const noexcept { return places_; }

private:
    std::string message_;
    std::vector<std::string> notes_;
    int places_ = 0;
};

}  // namespace halvane
