// The palette of a scheme, and the scheme in force.
#include "util/ui/scheme_palette.h"

#include <QApplication>
#include <QIcon>
#include <QWidget>

namespace zt {

namespace {

const TColourScheme* active = nullptr;

// The desktop's window colour, read once before the program sets a palette of its own.
bool DesktopWindowIsDark() {
    static const bool dark = [] {
        QColor window = QGuiApplication::palette().color(QPalette::Window);
        return IsDarkColour(RGBColour(static_cast<std::uint8_t>(window.red()),
                                      static_cast<std::uint8_t>(window.green()),
                                      static_cast<std::uint8_t>(window.blue())));
    }();
    return dark;
}

}  // namespace

QColor ToQColor(TColour colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

QPalette SchemePalette(const TColourScheme& s) {
    QPalette p;
    auto set = [&p](QPalette::ColorRole role, TColour colour) {
        p.setColor(QPalette::All, role, ToQColor(colour));
    };
    set(QPalette::Window, s.Window);
    set(QPalette::WindowText, s.WindowText);
    set(QPalette::Base, s.Base);
    set(QPalette::AlternateBase, s.AlternateBase);
    set(QPalette::Text, s.Text);
    set(QPalette::Button, s.Button);
    set(QPalette::ButtonText, s.ButtonText);
    set(QPalette::Highlight, s.Highlight);
    set(QPalette::HighlightedText, s.HighlightedText);
    set(QPalette::Link, s.Link);
    set(QPalette::LinkVisited, s.LinkVisited);
    set(QPalette::ToolTipBase, s.ToolTipBase);
    set(QPalette::ToolTipText, s.ToolTipText);
    set(QPalette::PlaceholderText, s.PlaceholderText);
    set(QPalette::Light, s.Light);
    set(QPalette::Midlight, s.Midlight);
    set(QPalette::Mid, s.Mid);
    set(QPalette::Dark, s.Dark3D);
    set(QPalette::Shadow, s.Shadow);
    set(QPalette::BrightText, s.BrightText);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, ToQColor(s.DisabledText));
    return p;
}

bool DesktopIsDark() {
    return DesktopWindowIsDark();
}

void ApplyScheme(const TColourScheme& scheme) {
    DesktopWindowIsDark();  // read before the palette changes
    active = &scheme;
    QIcon::setThemeName(scheme.Dark ? "breeze-dark" : "breeze");
    QPalette palette = SchemePalette(scheme);
    QApplication::setPalette(palette);
    // A widget with a style sheet keeps the palette it was polished with: polished again, it
    // takes the new one and passes it on to its children.
    for (QWidget* widget : QApplication::allWidgets())
        if (!widget->styleSheet().isEmpty()) widget->setStyleSheet(widget->styleSheet());
    for (QWidget* window : QApplication::topLevelWidgets()) window->setPalette(palette);
}

const TColourScheme& ActiveScheme() {
    if (active) return *active;
    return DesktopWindowIsDark() ? DarkScheme() : LightScheme();
}

}  // namespace zt
