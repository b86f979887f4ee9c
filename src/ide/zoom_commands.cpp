// The editors' font size: the zoom commands change it in every open editor at once, and it
// is kept with the program's settings, so new editors and the next start use it too.
#include <algorithm>
#include <charconv>

#include "editor/ui/editor_frame.h"
#include "ide/editor_page.h"

namespace zt {

namespace {

constexpr int kSmallestFontSize = 6;
constexpr int kLargestFontSize = 40;
constexpr const char* kFontSizeKey = "Editor.FontSize";

}  // namespace

int TEditorPage::EditorFontSize() const {
    std::string stored = settings_.Read(kFontSizeKey, "");
    int points = 0;
    auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), points);
    if (error != std::errc() || end != stored.data() + stored.size() ||
        points < kSmallestFontSize || points > kLargestFontSize)
        return TEditorFrame::kDefaultFontSize;
    return points;
}

void TEditorPage::SetEditorFontSize(int points) {
    points = std::clamp(points, kSmallestFontSize, kLargestFontSize);
    settings_.Write(kFontSizeKey, std::to_string(points));
    for (TEditorFrame* frame : slots_)
        if (frame) frame->SetFontSize(points);
}

}  // namespace zt
