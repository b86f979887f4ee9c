// The contrast of two colours as the web's accessibility guidelines measure it: 1 (the same)
// to 21 (black on white); 4.5 is the least for body text.
#pragma once

#include "util/colour.h"

namespace zt {

double Contrast(TColour a, TColour b);

}  // namespace zt
