// The help viewer: QTextBrowser given each page as a document, pictures answered from the
// page source.
#include "library/ui/help_frame.h"

#include <QEvent>
#include <QImage>
#include <QPalette>
#include <QScrollBar>

#include "util/ui/qt_text.h"

namespace zt {

TfHTML::TfHTML(THelpPages::TFetch fetch, QWidget* parent)
    : QTextBrowser(parent), pages_(std::move(fetch)) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::StyledPanel);
    QFont font("Comic Sans MS", 11);
    font.setStyleHint(QFont::SansSerif);
    document()->setDefaultFont(font);
    SetLinkColour();
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByMouse);
    connect(this, &QTextBrowser::anchorClicked, this, &TfHTML::HotSpotClick);
}

// Links in the colour scheme's link colour (blue in the light scheme).
void TfHTML::SetLinkColour() {
    document()->setDefaultStyleSheet(
        QString("a { text-decoration: none; color: %1; } pre, code { font-family: 'Courier New', "
                "monospace; }")
            .arg(palette().color(QPalette::Link).name()));
}

// A new scheme: the page shown is laid out again with its link colour, where it was.
void TfHTML::changeEvent(QEvent* event) {
    QTextBrowser::changeEvent(event);
    if (event->type() != QEvent::PaletteChange) return;
    SetLinkColour();
    if (shown_.isEmpty()) return;
    int scrolled = verticalScrollBar()->value();
    setHtml(shown_);
    verticalScrollBar()->setValue(scrolled);
}

bool TfHTML::Display(const std::optional<std::string>& text) {
    if (!text) return false;
    if (!text->empty()) {
        clear();
        shown_ = ToQString(HelpDocument(*text));
        setHtml(shown_);
        moveCursor(QTextCursor::Start);
        ensureCursorVisible();
    }
    return true;
}

bool TfHTML::ShowPage(const std::string& key, bool sorry) {
    return Display(pages_.ShowPage(key, sorry));
}

bool TfHTML::GoBack() {
    return Display(pages_.GoBack());
}

bool TfHTML::GoForward() {
    return Display(pages_.GoForward());
}

void TfHTML::HotSpotClick(const QUrl& url) {
    QString key = LinkKey(url);
    if (key.startsWith('#')) {
        scrollToAnchor(key.mid(1));
        return;
    }
    emit PageLinkClicked(key);
}

QVariant TfHTML::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource) return QVariant();
    std::string bytes = pages_.Picture(FromQString(LinkKey(name)));
    QImage image;
    if (!bytes.empty())
        image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                           static_cast<int>(bytes.size()));
    return image;
}

QString LinkKey(const QUrl& url) {
    // The link target as the page wrote it: a URL keeps "\" of EDIT\MAIN as "%5C".
    return QUrl::fromPercentEncoding(url.toString(QUrl::FullyEncoded).toUtf8());
}

}  // namespace zt
