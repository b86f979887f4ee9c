// The colour schemes: a light one and a dark one, each giving the window's colours, the
// editor's marks, the debugger grid's rows, the menus' colours and the colourers' colours.
// The colourers' tables name their light colours; a scheme maps each to its own.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "util/colour.h"

namespace zt {

struct TColourScheme {
    std::string Name;  // "Light" or "Dark", as the setting stores it
    bool Dark = false;

    // The window's colours (the roles of the toolkit's palette).
    TColour Window, WindowText, Base, AlternateBase, Text, Button, ButtonText;
    TColour Highlight, HighlightedText, Link, LinkVisited, ToolTipBase, ToolTipText;
    TColour PlaceholderText, DisabledText, Light, Midlight, Mid, Dark3D, Shadow, BrightText;

    // The editor's marks.
    TColour CurrentLine, BracketMatch;
    // The disassembly grid's rows: a file line, a break, the current address, a word's start.
    TColour GridFileRow, GridBreakRow, GridCurrentRow, GridRowText, GridWordRule;
    // The menus: gutter, panel, outline, selection outline and fill, separator, caption.
    TColour MenuGutter, MenuPanel, MenuFrame, MenuSelectFrame, MenuSelectFill, MenuSeparator,
        MenuText;

    // Pairs of a colourer's light colour and the colour this scheme shows for it.
    std::vector<std::pair<TColour, TColour>> Syntax;

    // The colour this scheme shows for a colourer's `designed` (light) colour.
    TColour SyntaxColour(TColour designed) const;
    std::vector<TColour> SyntaxColours(const std::vector<TColour>& designed) const;
};

const TColourScheme& LightScheme();
const TColourScheme& DarkScheme();

// The setting: "Automatic" follows the desktop (dark when its palette is dark).
enum class TSchemeChoice { Automatic, Light, Dark };
constexpr const char* kSchemeChoiceNames[] = {"Automatic", "Light", "Dark"};
// A stored setting's choice; anything else (or nothing) is Automatic.
TSchemeChoice SchemeChoiceOf(const std::string& name);
std::string SchemeChoiceName(TSchemeChoice choice);
const TColourScheme& ChosenScheme(TSchemeChoice choice, bool desktopIsDark);

// Whether a background colour is dark (its perceived lightness below the middle).
bool IsDarkColour(TColour colour);

}  // namespace zt
