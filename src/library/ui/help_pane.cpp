// The Help page's pane: the search box and its result list, the viewer and its find bar.
#include "library/ui/help_pane.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "library/help_key_index.h"
#include "library/ui/help_find_bar.h"
#include "library/ui/help_frame.h"
#include "library/ui/help_result_delegate.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// The pause after the last key typed before the search runs by itself.
constexpr int kSearchDelay = 300;
// The most occurrences lit in one page: enough to see them, few enough to stay quick.
constexpr int kMostLit = 500;

QListWidgetItem* NewResultItem(const THelpHit& hit) {
    auto* item = new QListWidgetItem(ToQString(hit.Title));
    item->setData(Qt::UserRole, ToQString(hit.Key));
    item->setData(THelpResultDelegate::kSnippetRole, ToQString(hit.Snippet));
    item->setToolTip(ToQString(hit.Key));
    return item;
}

}  // namespace

THelpPane::THelpPane(TfHTML* viewer, TKeys keys, THelpPages::TFetch fetch, QWidget* parent)
    : QWidget(parent), viewer_(viewer), keys_(std::move(keys)), fetch_(std::move(fetch)) {
    setObjectName("HelpPane");
    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName("HelpSearch");
    searchBox_->setPlaceholderText("Search help");
    searchBox_->setClearButtonEnabled(true);
    searchBox_->setMinimumWidth(20 * searchBox_->fontMetrics().averageCharWidth());
    searchBox_->addAction(QIcon::fromTheme("edit-find"), QLineEdit::LeadingPosition);
    searchDelay_ = new QTimer(this);
    searchDelay_->setSingleShot(true);
    searchDelay_->setInterval(kSearchDelay);

    auto* viewerColumn = new QWidget;
    auto* column = new QVBoxLayout(viewerColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(viewer_, 1);
    findBar_ = new THelpFindBar(viewer_, viewerColumn);
    column->addWidget(findBar_);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName("HelpSplitter");
    split->setChildrenCollapsible(false);
    split->addWidget(NewResultsPanel());
    split->addWidget(viewerColumn);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({300, 600});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    ConnectSearchBox();
    // A page shown by any means drops the lights of an earlier search.
    connect(viewer_, &QTextEdit::textChanged, this, [this] { viewer_->setExtraSelections({}); });
}

QWidget* THelpPane::NewResultsPanel() {
    resultsPanel_ = new QWidget;
    resultsPanel_->setObjectName("HelpResultsPanel");
    resultCount_ = new QLabel(resultsPanel_);
    resultCount_->setObjectName("HelpResultCount");
    auto* close = new QToolButton(resultsPanel_);
    close->setObjectName("HelpResultsClose");
    close->setIcon(QIcon::fromTheme("window-close"));
    close->setText("Close");
    close->setToolTip("Close the Search Results");
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &THelpPane::CloseResults);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(6, 2, 2, 2);
    header->addWidget(resultCount_, 1);
    header->addWidget(close);

    results_ = new QListWidget(resultsPanel_);
    results_->setObjectName("HelpResults");
    results_->setItemDelegate(new THelpResultDelegate(results_));
    results_->setUniformItemSizes(true);
    results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    results_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A click or Enter shows the page; the arrows only move through the list. Where the style
    // activates an item on a single click already, the click is not taken twice.
    connect(results_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowResult(results_->row(item)); });
    connect(results_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!results_->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr,
                                          results_))
            ShowResult(results_->row(item));
    });

    auto* layout = new QVBoxLayout(resultsPanel_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(results_, 1);
    resultsPanel_->setMinimumWidth(180);
    resultsPanel_->hide();
    return resultsPanel_;
}

// Typing searches after a pause; Enter searches at once and moves to the first result; the
// Down key moves into the list; Escape closes the list.
void THelpPane::ConnectSearchBox() {
    connect(searchBox_, &QLineEdit::textEdited, searchDelay_, qOverload<>(&QTimer::start));
    connect(searchDelay_, &QTimer::timeout, this, [this] { Search(searchBox_->text()); });
    connect(searchBox_, &QLineEdit::returnPressed, this, [this] {
        searchDelay_->stop();
        Search(searchBox_->text());
        if (results_->count() == 0) return;
        results_->setCurrentRow(0);
        results_->setFocus();
    });
    auto addKey = [this](QKeySequence key, auto slot) {
        auto* action = new QAction(searchBox_);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, slot);
        searchBox_->addAction(action);
    };
    addKey(Qt::Key_Down, [this] {
        if (results_->count() == 0) return;
        if (results_->currentRow() < 0) results_->setCurrentRow(0);
        results_->setFocus();
    });
    addKey(Qt::Key_Escape, [this] { CloseResults(); });
}

const THelpIndex& THelpPane::Index() {
    if (!index_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        index_ = IndexHelpPages(keys_ ? keys_() : std::vector<std::string>{}, fetch_);
        QApplication::restoreOverrideCursor();
    }
    return *index_;
}

void THelpPane::Search(const QString& query) {
    results_->clear();
    shownQuery_ = query.trimmed();
    if (shownQuery_.isEmpty()) return CloseResults();
    std::vector<THelpHit> hits = Index().Search(FromQString(shownQuery_));
    for (const THelpHit& hit : hits) results_->addItem(NewResultItem(hit));
    resultCount_->setText(hits.empty()       ? QString("No page found")
                          : hits.size() == 1 ? QString("1 page")
                                             : QString("%1 pages").arg(hits.size()));
    resultsPanel_->show();
}

void THelpPane::ShowResult(int row) {
    QListWidgetItem* item = results_->item(row);
    if (!item) return;
    results_->setCurrentRow(row);
    viewer_->ShowPage(FromQString(item->data(Qt::UserRole).toString()), true);
    LightQueryWords();
}

// Every occurrence of the query's words gets a marker's background; the first one in the
// page is selected and scrolled to, so the find bar goes on from there.
void THelpPane::LightQueryWords() {
    QList<QTextEdit::ExtraSelection> lights;
    QTextCursor first;
    QTextDocument* document = viewer_->document();
    for (const std::string& word : HelpQueryWords(FromQString(shownQuery_))) {
        QTextCursor at(document);
        while (lights.size() < kMostLit) {
            at = document->find(ToQString(word), at);
            if (at.isNull()) break;
            QTextEdit::ExtraSelection light;
            light.cursor = at;
            light.format.setBackground(QColor(255, 230, 80));
            light.format.setForeground(Qt::black);
            lights.append(light);
            if (first.isNull() || at.selectionStart() < first.selectionStart()) first = at;
        }
    }
    viewer_->setExtraSelections(lights);
    if (first.isNull()) return;
    viewer_->setTextCursor(first);
    viewer_->ensureCursorVisible();
}

void THelpPane::CloseResults() {
    searchDelay_->stop();
    resultsPanel_->hide();
}

// As many columns as the viewer's width holds when the Index is made (a column is about as
// wide as sixteen characters: the longer words' names and a little room).
std::string THelpPane::KeyIndexPage() {
    constexpr int kColumnCharacters = 16;
    constexpr int kMostColumns = 4;
    int column =
        kColumnCharacters * QFontMetrics(viewer_->document()->defaultFont()).averageCharWidth();
    int columns = std::clamp(viewer_->viewport()->width() / std::max(column, 1), 1, kMostColumns);
    return zt::KeyIndexPage(Index().Pages(), static_cast<std::size_t>(columns));
}

}  // namespace zt
