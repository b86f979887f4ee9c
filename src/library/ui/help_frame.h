// TfHTML: a help viewer over the library database's help pages. Pages, pictures and included
// fragments come from the page source (never from the network); links to other pages are
// handed to the window, links to a place in the page are followed here.
#pragma once

#include <QTextBrowser>
#include <string>

#include "library/help_pages.h"

namespace zt {

class TfHTML : public QTextBrowser {
    Q_OBJECT

  public:
    explicit TfHTML(THelpPages::TFetch fetch, QWidget* parent = nullptr);

    // Each answers whether the view changed, as the page history does.
    bool ShowPage(const std::string& key, bool sorry);
    bool GoBack();
    bool GoForward();
    const THelpPages& Pages() const { return pages_; }

  signals:
    // A link to another page (its key).
    void PageLinkClicked(const QString& key);

  protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void changeEvent(QEvent* event) override;

  private:
    THelpPages pages_;
    QString shown_;  // the document shown

    void SetLinkColour();
    bool Display(const std::optional<std::string>& text);
    void HotSpotClick(const QUrl& url);
};

// The key a link names: its target as written in the page.
QString LinkKey(const QUrl& url);

}  // namespace zt
