// The colour schemes through the real window: the View menu's choice re-colours every page
// at once, the colourers' colours follow the scheme, and the next start keeps the choice.
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "editor/ui/code_edit.h"
#include "editor/ui/editor_frame.h"
#include "first_start.h"
#include "library/ui/help_frame.h"
#include "test_classes.h"
#include "util/ui/scheme_palette.h"

namespace zt {

namespace {

TColour ColourOf(const QColor& c) {
    return RGBColour(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                     static_cast<std::uint8_t>(c.blue()));
}

// The page's own background and text, as a user sees them.
bool Shows(QWidget* widget, const TColourScheme& scheme) {
    QPalette p = widget->palette();
    return ColourOf(p.color(QPalette::Base)) == scheme.Base &&
           ColourOf(p.color(QPalette::Text)) == scheme.Text;
}

// The View menu's entry with `caption`, found as the user finds it: Menu, View.
QAction* ViewEntry(TfMain& window, const QString& caption) {
    auto* menuButton = window.findChild<QToolButton*>("sbMenu");
    for (QAction* entry : menuButton->menu()->actions())
        if (entry->menu() && entry->text() == "&View")
            for (QAction* item : entry->menu()->actions())
                if (item->text() == caption) return item;
    return nullptr;
}

}  // namespace

class ColourSchemeTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() { ApplyScheme(LightScheme()); }

    void darkColoursReachEveryPageAndTheNextStart() {
        TFreshHome home;
        {
            TScriptedFiles files;
            TDesktop desktop(TLibraryFolders::FromPlatform(), &files);
            TfMain& window = desktop.Window();
            window.show();
            // A fresh start follows the desktop (light under the test platform).
            QVERIFY(ViewEntry(window, "Colours as the Desktop's")->isChecked());
            QVERIFY(
                window.Editors()->OpenFile(desktop.Folders().LibraryFolder() + "/Demos/Hello.zt4"));
            TEditorFrame* frame = window.Editors()->ActiveFrame();
            QVERIFY(Shows(frame->Editor(), LightScheme()));

            ViewEntry(window, "Dark Colours")->trigger();
            QVERIFY(ViewEntry(window, "Dark Colours")->isChecked());
            for (QWidget* page : {static_cast<QWidget*>(frame->Editor()),
                                  static_cast<QWidget*>(window.DebuggerFrame()->Terminal()),
                                  static_cast<QWidget*>(window.DebuggerFrame()->Grid()),
                                  static_cast<QWidget*>(window.Help()),
                                  static_cast<QWidget*>(window.Editors()->QuickHelp())})
                QVERIFY2(Shows(page, DarkScheme()), qPrintable(page->objectName()));
            QCOMPARE(ColourOf(TCodeEdit::CurrentLineColour()), DarkScheme().CurrentLine);

            // Every coloured character shows the dark scheme's colour for its class.
            std::vector<QColor> designed = PassColours(*frame);
            int coloured = 0;
            for (int i = 0; i < static_cast<int>(designed.size()); ++i) {
                QTextCharFormat format =
                    TEditorColouring::FormatAt(*frame->Editor()->document(), i);
                if (!format.hasProperty(QTextFormat::ForegroundBrush)) continue;
                ++coloured;
                TColour shown = ColourOf(format.foreground().color());
                TColour light = ColourOf(designed[static_cast<std::size_t>(i)]);
                QVERIFY2(
                    shown == DarkScheme().SyntaxColour(light),
                    qPrintable(
                        QString("at %1: %2 for %3").arg(i).arg(shown, 6, 16).arg(light, 6, 16)));
            }
            QVERIFY(coloured > 100);
        }
        // The next start shows the dark scheme again.
        ApplyScheme(LightScheme());
        TScriptedFiles files;
        TDesktop desktop(TLibraryFolders::FromPlatform(), &files);
        QVERIFY(ViewEntry(desktop.Window(), "Dark Colours")->isChecked());
        QCOMPARE(&ActiveScheme(), &DarkScheme());
        QVERIFY(Shows(desktop.Window().Editors()->ActiveFrame()->Editor(), DarkScheme()));
    }
};

const TRegisterTest<ColourSchemeTest> kRegisterColourSchemeTest;

}  // namespace zt

#include "colour_scheme_test.moc"
