#pragma once

#include <array>
#include <memory>
#include <ostream>
#include <streambuf>

#include "components/Font.h"

namespace halvane {

class Layer32bpp;

// The counter overlay: 25 text lines of at most 79 characters, written through
// streams into fixed buffers and drawn with the bitmap font police.pcx.
class TextOverlay {
public:
    static constexpr int kLineCount = 25;
    static constexpr int kLineChars = 80;
    static constexpr float kLineStep = 0.2f;
    static constexpr float kTextX = -0.8f;
    static constexpr float kTextTop = -0.8f;

    // Loads the font picture (police.pcx, from disk or the archive); raises
    // error when it cannot be loaded.
    explicit TextOverlay(const char* fontFile = "police.pcx");
    ~TextOverlay();
    TextOverlay(const TextOverlay&) = delete;
    TextOverlay& operator=(const TextOverlay&) = delete;

    // Empties every line and rewinds its stream; the current line becomes 0.
    void clear();
    std::ostream& currentStream();
    // Draws every non-empty line onto the target, line i at y = i * step + top.
    void draw(Layer32bpp& target);

    const char* line(int i) const { return lines_[i].data(); }

private:
    // Writes into one fixed line buffer, keeping room for the NUL.
    class LineBuffer : public std::streambuf {
    public:
        void attach(char* buffer, int capacity);
        void rewind();
    };

    std::array<std::array<char, kLineChars>, kLineCount> lines_{};
    std::array<LineBuffer, kLineCount> buffers_;
    std::array<std::unique_ptr<std::ostream>, kLineCount> streams_;
    std::unique_ptr<Layer32bpp> fontImage_;
    Font font_;
    int currentLine_ = 0;
};

}  // namespace halvane
