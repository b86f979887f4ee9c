/*
 * Turns each colour into a relative luminance by linearising every 8-bit channel and weighting
 * green most, then divides the lighter luminance plus 0.05 by the darker plus 0.05, so swapping a
 * and b gives the same ratio.
 */
#include "support/contrast.h"

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

double Channel(std::uint8_t value) {
    double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(TColour c) {
    return 0.2126 * Channel(RedOf(c)) + 0.7152 * Channel(GreenOf(c)) + 0.0722 * Channel(BlueOf(c));
}

}  // namespace

double Contrast(TColour a, TColour b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace zt
