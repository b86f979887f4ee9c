// The two schemes' colours. The light scheme keeps the colours the program has always shown;
// the dark one keeps every text at a contrast of at least 4.5 to 1 against its background.
#include "util/colour_scheme.h"

#include <algorithm>

namespace zt {

namespace {

// Packs the three bytes the way RGBColour does, red lowest and blue highest; for example C(30, 95,
// 160) gives 0xA05F1E.
constexpr TColour C(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return RGBColour(r, g, b);
}

// The light scheme leaves Syntax empty, so SyntaxColour hands back every colourer colour unchanged
// while this scheme is in use.
TColourScheme MakeLight() {
    TColourScheme s;
    s.Name = "Light";
    s.Dark = false;
    s.Window = C(239, 239, 239), s.WindowText = C(0, 0, 0), s.Base = C(255, 255, 255);
    s.AlternateBase = C(247, 247, 247), s.Text = C(0, 0, 0), s.Button = C(239, 239, 239);
    s.ButtonText = C(0, 0, 0), s.Highlight = C(30, 95, 160), s.HighlightedText = C(255, 255, 255);
    s.Link = C(0, 0, 255), s.LinkVisited = C(128, 0, 128), s.ToolTipBase = C(255, 255, 220);
    s.ToolTipText = C(0, 0, 0), s.PlaceholderText = C(110, 110, 110);
    s.DisabledText = C(150, 150, 150), s.Light = C(255, 255, 255), s.Midlight = C(202, 202, 202);
    s.Mid = C(184, 184, 184), s.Dark3D = C(159, 159, 159), s.Shadow = C(118, 118, 118);
    s.BrightText = C(255, 255, 255);
    s.CurrentLine = C(0xee, 0xf3, 0xfb), s.BracketMatch = C(0xb8, 0xe6, 0xb8);
    s.GridFileRow = C(0xE0, 0xE0, 0xE0), s.GridBreakRow = C(0xC0, 0x20, 0x20);
    s.GridCurrentRow = C(0x20, 0x50, 0xC0), s.GridRowText = C(255, 255, 255);
    s.GridWordRule = C(0xA0, 0xA0, 0xA0);
    s.MenuGutter = C(239, 235, 222), s.MenuPanel = C(255, 255, 255), s.MenuFrame = C(138, 134, 122);
    s.MenuSelectFrame = C(49, 105, 198), s.MenuSelectFill = C(198, 211, 239);
    s.MenuSeparator = C(197, 194, 184), s.MenuText = C(0, 0, 0);
    return s;
}

// Each text colour here is paired with the background it sits on, so changing a background means
// checking its text against the 4.5 to 1 contrast again.
TColourScheme MakeDark() {
    TColourScheme s;
    s.Name = "Dark";
    s.Dark = true;
    s.Window = C(49, 54, 59), s.WindowText = C(239, 240, 241), s.Base = C(30, 33, 36);
    s.AlternateBase = C(38, 42, 46), s.Text = C(228, 230, 232), s.Button = C(49, 54, 59);
    s.ButtonText = C(239, 240, 241), s.Highlight = C(38, 100, 160);
    s.HighlightedText = C(255, 255, 255), s.Link = C(110, 170, 255);
    s.LinkVisited = C(200, 140, 255), s.ToolTipBase = C(49, 54, 59),
    s.ToolTipText = C(239, 240, 241);
    s.PlaceholderText = C(140, 146, 152), s.DisabledText = C(110, 116, 122);
    s.Light = C(80, 86, 92), s.Midlight = C(64, 70, 76), s.Mid = C(40, 44, 48);
    s.Dark3D = C(24, 26, 28), s.Shadow = C(10, 10, 10), s.BrightText = C(255, 255, 255);
    s.CurrentLine = C(42, 47, 54), s.BracketMatch = C(40, 95, 60);
    s.GridFileRow = C(60, 66, 72), s.GridBreakRow = C(160, 30, 30);
    s.GridCurrentRow = C(30, 80, 180), s.GridRowText = C(255, 255, 255);
    s.GridWordRule = C(90, 96, 102);
    s.MenuGutter = C(58, 63, 69), s.MenuPanel = C(40, 44, 48), s.MenuFrame = C(90, 96, 102);
    s.MenuSelectFrame = C(61, 174, 233), s.MenuSelectFill = C(38, 100, 160);
    s.MenuSeparator = C(80, 86, 92), s.MenuText = C(239, 240, 241);
    // The colourers' colours: black text turns light, the dark blues, greens and reds lighten.
    s.Syntax = {{C(0, 0, 0), C(228, 230, 232)},     {C(0, 0, 255), C(120, 170, 255)},
                {C(0, 0, 128), C(160, 180, 255)},   {C(0, 128, 0), C(120, 210, 120)},
                {C(255, 0, 0), C(255, 120, 110)},   {C(128, 0, 0), C(230, 130, 120)},
                {C(128, 0, 128), C(215, 150, 230)}, {C(0, 128, 128), C(100, 210, 210)},
                {C(128, 128, 0), C(215, 205, 110)}, {C(128, 128, 128), C(170, 170, 170)}};
    return s;
}

}  // namespace

// A linear search in which the first pair whose light colour matches wins; a colour with no pair
// passes through, so under the dark scheme C(0, 128, 0) becomes C(120, 210, 120) while C(0, 200,
// 0) stays as it is.
TColour TColourScheme::SyntaxColour(TColour designed) const {
    auto it = std::find_if(Syntax.begin(), Syntax.end(),
                           [designed](const auto& pair) { return pair.first == designed; });
    return it == Syntax.end() ? designed : it->second;
}

// The result has the same length and order as `designed`, one SyntaxColour lookup per entry.
std::vector<TColour> TColourScheme::SyntaxColours(const std::vector<TColour>& designed) const {
    std::vector<TColour> shown;
    shown.reserve(designed.size());
    for (TColour c : designed) shown.push_back(SyntaxColour(c));
    return shown;
}

// Built once, on the first call, as a function-local static; the reference it returns stays valid
// for the rest of the program.
const TColourScheme& LightScheme() {
    static const TColourScheme scheme = MakeLight();
    return scheme;
}

const TColourScheme& DarkScheme() {
    static const TColourScheme scheme = MakeDark();
    return scheme;
}

// The comparison is exact and case-sensitive, so "dark", "Automatic" and an empty name all give
// Automatic.
TSchemeChoice SchemeChoiceOf(const std::string& name) {
    if (name == kSchemeChoiceNames[1]) return TSchemeChoice::Light;
    if (name == kSchemeChoiceNames[2]) return TSchemeChoice::Dark;
    return TSchemeChoice::Automatic;
}

// The enum's value indexes kSchemeChoiceNames, so the array has to keep the enum's order
// (Automatic 0, Light 1, Dark 2) for SchemeChoiceOf to read back what this writes.
std::string SchemeChoiceName(TSchemeChoice choice) {
    return kSchemeChoiceNames[static_cast<int>(choice)];
}

// desktopIsDark matters only for Automatic; an explicit Light or Dark ignores the desktop.
const TColourScheme& ChosenScheme(TSchemeChoice choice, bool desktopIsDark) {
    bool dark =
        choice == TSchemeChoice::Dark || (choice == TSchemeChoice::Automatic && desktopIsDark);
    return dark ? DarkScheme() : LightScheme();
}

// Integer weights summing to 1000 keep the luma in 0..255; the dark Highlight C(38, 100, 160)
// gives (11362 + 58700 + 18240) / 1000 = 88, which is dark, while grey 128 gives exactly 128,
// which is not.
bool IsDarkColour(TColour colour) {
    // Rec. 601 luma on 0..255.
    int luma = (299 * RedOf(colour) + 587 * GreenOf(colour) + 114 * BlueOf(colour)) / 1000;
    return luma < 128;
}

}  // namespace zt
