// The colour schemes: every text readable on its background in both, the colourers' colours
// mapped, and the setting's choice.
#include "util/colour_scheme.h"

#include <gtest/gtest.h>

#include "support/contrast.h"

namespace zt {
namespace {

// The colours every scheme has to keep apart, each text against its background.
struct TPairCase {
    // The pointers to members let one table apply to every scheme through scheme->*; What names
    // the pair in failure messages and Least is the lowest contrast allowed.
    const char* What;
    TColour TColourScheme::*Text;
    TColour TColourScheme::*Back;
    double Least;
};

// The main text, window, button, tooltip and menu pairs need at least 7, most others 4.5, and line
// numbers 3.
const TPairCase kPairs[] = {
    {"text", &TColourScheme::Text, &TColourScheme::Base, 7},
    {"text on the caret's line", &TColourScheme::Text, &TColourScheme::CurrentLine, 7},
    {"text in a matched pair", &TColourScheme::Text, &TColourScheme::BracketMatch, 4.5},
    {"window text", &TColourScheme::WindowText, &TColourScheme::Window, 7},
    {"buttons", &TColourScheme::ButtonText, &TColourScheme::Button, 7},
    {"selection", &TColourScheme::HighlightedText, &TColourScheme::Highlight, 4.5},
    {"links", &TColourScheme::Link, &TColourScheme::Base, 4.5},
    {"tooltips", &TColourScheme::ToolTipText, &TColourScheme::ToolTipBase, 7},
    {"line numbers", &TColourScheme::PlaceholderText, &TColourScheme::Window, 3},
    {"menus", &TColourScheme::MenuText, &TColourScheme::MenuPanel, 7},
    {"chosen menu entry", &TColourScheme::MenuText, &TColourScheme::MenuSelectFill, 4.5},
    {"grid file rows", &TColourScheme::Text, &TColourScheme::GridFileRow, 4.5},
    {"grid break rows", &TColourScheme::GridRowText, &TColourScheme::GridBreakRow, 4.5},
    {"grid current row", &TColourScheme::GridRowText, &TColourScheme::GridCurrentRow, 4.5},
};

TEST(ColourScheme, EveryTextIsReadableOnItsBackground) {
    // Every pair is checked in both schemes, and a failure names the scheme and the pair.
    for (const TColourScheme* scheme : {&LightScheme(), &DarkScheme()})
        for (const TPairCase& pair : kPairs)
            EXPECT_GE(Contrast(scheme->*pair.Text, scheme->*pair.Back), pair.Least)
                << scheme->Name << ": " << pair.What;
}

TEST(ColourScheme, TheChoiceFollowsTheSettingAndTheDesktop) {
    struct {
        const char* Stored;
        bool DesktopDark;
        // Empty and "Automatic" follow the desktop, while "Light" and "Dark" override it; the
        // match is case-sensitive, so "dark" and "garbage" behave like Automatic.
        const TColourScheme* Expected;
    } cases[] = {
        {"", false, &LightScheme()},        {"", true, &DarkScheme()},
        {"Automatic", true, &DarkScheme()}, {"Light", true, &LightScheme()},
        {"Dark", false, &DarkScheme()},     {"dark", false, &LightScheme()},
        {"garbage", true, &DarkScheme()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(&ChosenScheme(SchemeChoiceOf(c.Stored), c.DesktopDark), c.Expected)
            << '"' << c.Stored << '"' << c.DesktopDark;
    // Every choice round-trips: its name parses back to the same choice.
    for (TSchemeChoice choice :
         {TSchemeChoice::Automatic, TSchemeChoice::Light, TSchemeChoice::Dark})
        EXPECT_EQ(SchemeChoiceOf(SchemeChoiceName(choice)), choice);
}

TEST(ColourScheme, DarkColoursAreToldFromLight) {
    EXPECT_TRUE(IsDarkColour(DarkScheme().Window));
    // Pure blue counts as dark and pure yellow as light.
    EXPECT_TRUE(IsDarkColour(RGBColour(0, 0, 255)));
    EXPECT_FALSE(IsDarkColour(LightScheme().Window));
    EXPECT_FALSE(IsDarkColour(RGBColour(255, 255, 0)));
}

}  // namespace
}  // namespace zt
