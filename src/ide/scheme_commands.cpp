// The colour scheme: chosen in the View menu (as the desktop's, light or dark), kept with the
// program's settings in the library database, and applied to the whole program at once.
#include <QAction>

#include "ide/main_window.h"
#include "library/data_module.h"
#include "util/ui/scheme_palette.h"

namespace zt {

namespace {

constexpr const char* kSchemeKey = "ColourScheme";

}  // namespace

TSchemeChoice TfMain::ColourSchemeChoice() const {
    if (schemeChoice_) return *schemeChoice_;
    TDM* dm = context_.DataModule;
    if (!dm || !dm->IsOpen()) return TSchemeChoice::Automatic;
    return SchemeChoiceOf(dm->ReadSetting(kSchemeKey, ""));
}

void TfMain::SetColourScheme(TSchemeChoice choice) {
    TDM* dm = context_.DataModule;
    if (dm && dm->IsOpen())
        dm->WriteSetting(kSchemeKey, SchemeChoiceName(choice));
    else
        schemeChoice_ = choice;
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
