/*
 * Derives inclusive clip bounds with their centre and half sizes, from a layer or from explicit
 * limits, and classifies points against them.
 */
#include "pixels/ClipWindow.h"

#include "pixels/Layer.h"

namespace halvane {

void ClipWindow::setFromLayer(const Layer& layer) {
    width = layer.width;
    height = layer.height;
    xMin = 0;
    xMax = width - 1;
    yMin = 0;
    yMax = height - 1;
    // Halves the last index, not the size: a width of 640 gives 319 here, while the layer's own
    // centreX is 320.
    centreX = halfWidth = (width - 1) >> 1;
    centreY = halfHeight = (height - 1) >> 1;
}

void ClipWindow::setBounds(int newYMin, int newYMax, int newXMin, int newXMax) {
    yMin = newYMin;
    yMax = newYMax;
    xMin = newXMin;
    xMax = newXMax;
    centreX = (xMin + xMax) >> 1;
    centreY = (yMin + yMax) >> 1;
    halfWidth = (xMax - xMin) >> 1;
    halfHeight = (yMax - yMin) >> 1;
}

int ClipWindow::outcode(int x, int y) const {
    int code = 0;
    if (y < yMin) {
        code |= kAboveMin;
    } else if (y > yMax) {
        code |= kBelowMax;
    }
    if (x < xMin) {
        code |= kLeftOfMin;
    } else if (x > xMax) {
        code |= kRightOfMax;
    }
    return code;
}

}  // namespace halvane
