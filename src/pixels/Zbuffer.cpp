/*
 * Clears a depth layer and steps its frame stamp, with a full clear only when the stamp starts
 * over.
 */
#include "pixels/Zbuffer.h"

#include "pixels/RenderMode.h"

namespace halvane {

Zbuffer::Zbuffer(int width, int height) : buffer(width, height) {
    buffer.fill(0, buffer.pixelCount(), kModeNormal);
}

void Zbuffer::advance() {
    if (frameStamp == kLastStamp) {
        frameStamp = 0;
        buffer.fill(0, buffer.pixelCount(), kModeNormal);
    } else {
        frameStamp += kStampStep;
    }
}

}  // namespace halvane
