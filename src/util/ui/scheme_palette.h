// The colour scheme in force: applied to the whole program as its palette (and the matching
// icon theme), and asked for the colours a palette has no role for (the editor's marks, the
// grid's rows, the colourers' colours). Widgets that paint such colours look again when the
// palette changes.
#pragma once

#include <QColor>
#include <QPalette>

#include "util/colour_scheme.h"

namespace zt {

QColor ToQColor(TColour colour);
QPalette SchemePalette(const TColourScheme& scheme);

// Whether the desktop's own palette (as it was before any scheme was applied) is dark.
bool DesktopIsDark();
// Makes `scheme` the program's: its palette for every widget, and its icon theme.
void ApplyScheme(const TColourScheme& scheme);
// The scheme applied last; before any, the one matching the desktop.
const TColourScheme& ActiveScheme();

}  // namespace zt
