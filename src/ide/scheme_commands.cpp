// The colour scheme: chosen in the View menu (as the desktop's, light or dark), kept with the
// program's settings in the library database, and applied to the whole program at once.
#include <QAction>

#include "ide/main_window.h"
#include "util/ui/scheme_palette.h"

namespace zt {

namespace {

constexpr const char* kSchemeKey = "ColourScheme";

}  // namespace

TSchemeChoice TfMain::ColourSchemeChoice() const {
    return SchemeChoiceOf(settings_.Read(kSchemeKey, ""));
}

void TfMain::SetColourScheme(TSchemeChoice choice) {
    settings_.Write(kSchemeKey, SchemeChoiceName(choice));
    ApplyColourScheme();
}

void TfMain::ApplyColourScheme() {
    TSchemeChoice choice = ColourSchemeChoice();
    ApplyScheme(ChosenScheme(choice, DesktopIsDark()));
    const TCommand checked[] = {TCommand::SchemeAutomatic, TCommand::SchemeLight,
                                TCommand::SchemeDark};
    Action(checked[static_cast<int>(choice)])->setChecked(true);
}

}  // namespace zt
