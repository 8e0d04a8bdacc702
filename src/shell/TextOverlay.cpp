#include "shell/TextOverlay.h"

#include <cstring>

#include "pixels/ClipWindow.h"
#include "pixels/Layer32bpp.h"
#include "resources/ImageLoader.h"

namespace halvane {

void TextOverlay::LineBuffer::attach(char* buffer, int capacity) {
    // The last char stays free for the terminating NUL.
    setp(buffer, buffer + capacity - 1);
}

void TextOverlay::LineBuffer::rewind() {
    setp(pbase(), epptr());
}

TextOverlay::TextOverlay(const char* fontFile) : fontImage_(ImageLoader::LoadLayer32bpp(fontFile)) {
    for (int i = 0; i < kLineCount; ++i) {
        buffers_[i].attach(lines_[i].data(), kLineChars);
        streams_[i] = std::make_unique<std::ostream>(&buffers_[i]);
    }
    font_.image = fontImage_.get();
    font_.letterCount = Font::kLetterCount;
    font_.mode = 32;
    font_.scaleX = 1.0f;
    font_.scaleY = 1.0f;
    font_.spacing = 8.0f;
}

TextOverlay::~TextOverlay() = default;

void TextOverlay::clear() {
    currentLine_ = 0;
    for (int i = 0; i < kLineCount; ++i) {
        lines_[i][0] = '\0';
        buffers_[i].rewind();
        streams_[i]->clear();
    }
}

std::ostream& TextOverlay::currentStream() {
    return *streams_[currentLine_];
}

void TextOverlay::draw(Layer32bpp& target) {
    const ClipWindow window(target);
    for (int i = 0; i < kLineCount; ++i) {
        // A full buffer has no NUL written by the stream; the last char is
        // never written, so bound the text by the buffer.
        const char* text = lines_[i].data();
        const std::size_t length = strnlen(text, kLineChars - 1);
        if (length == 0) {
            continue;
        }
        font_.x = kTextX;
        font_.y = static_cast<float>(i) * kLineStep + kTextTop;
        putString(font_, target, window, std::string_view(text, length));
    }
}

}  // namespace halvane
