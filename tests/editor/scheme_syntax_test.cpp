// The colourers' colours as each colour scheme shows them.
#include <gtest/gtest.h>

#include "editor/pasm_rtf.h"
#include "editor/zt4_rtf.h"
#include "support/contrast.h"
#include "util/colour_scheme.h"

namespace zt {
namespace {

// Every class's colour on the editor's background and on the caret's line. The light scheme
// shows the colours the colourers were designed with: their pure red keeps a contrast of 3.5,
// the dark scheme's colours 4.5.
TEST(SchemeSyntax, ColourersColoursAreReadableInBothSchemes) {
    TztZT4RTF forth;
    TztPasmRTF pasm;
    for (const TztRTFSyntax* colourer :
         {static_cast<const TztRTFSyntax*>(&forth), static_cast<const TztRTFSyntax*>(&pasm)}) {
        const std::vector<TColour>& designed = colourer->ColourTable();
        EXPECT_EQ(LightScheme().SyntaxColours(designed), designed);
        for (const TColourScheme* scheme : {&LightScheme(), &DarkScheme()})
            for (TColour shown : scheme->SyntaxColours(designed)) {
                double least = scheme->Dark ? 4.5 : 3.5;
                EXPECT_GE(Contrast(shown, scheme->Base), least) << scheme->Name << " " << shown;
                EXPECT_GE(Contrast(shown, scheme->CurrentLine), least)
                    << scheme->Name << " " << shown;
            }
    }
}

}  // namespace
}  // namespace zt
