// The outline pane.
#include "editor/ui/outline_pane.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/ui/editor_frame.h"
#include "util/ui/qt_text.h"

namespace zt {

TOutlinePane::TOutlinePane(QWidget* parent) : QWidget(parent) {
    setObjectName("Outline");
    list_ = new QTreeWidget(this);
    list_->setObjectName("OutlineList");
    list_->setColumnCount(2);
    // The defining words need no heading: they read as the source writes them.
    list_->setHeaderLabels({"Outline", ""});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    // Room for a name and its defining word however narrow the window.
    setMinimumWidth(fontMetrics().horizontalAdvance(QString(16, 'M')));

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(kRefreshDelay);
    connect(timer_, &QTimer::timeout, this, &TOutlinePane::Refresh);
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { Jump(item); });
    connect(list_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { Jump(item); });
}

void TOutlinePane::ShowFrame(TEditorFrame* frame) {
    if (frame == frame_ && frame) return;
    disconnect(edits_);
    frame_ = frame;
    // A file loaded (the whole text new) or a large paste shows as soon as the frame has taken
    // it in (its kind is set after its text); typing waits for a pause.
    if (frame) {
        QTextDocument* document = frame->Editor()->document();
        edits_ = connect(document, &QTextDocument::contentsChange, this,
                         [this, document](int position, int removed, int added) {
                             bool whole = position == 0 && added + 1 >= document->characterCount();
                             if (whole || removed + added > kLargeChange)
                                 QMetaObject::invokeMethod(this, &TOutlinePane::Refresh,
                                                           Qt::QueuedConnection);
                             else
                                 timer_->start();
                         });
    }
    Refresh();
}

namespace {

bool SameNames(const std::vector<TDefinedWord>& a, const std::vector<TDefinedWord>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.Name == y.Name && x.Definer == y.Definer;
    });
}

}  // namespace

void TOutlinePane::Refresh() {
    timer_->stop();
    std::vector<TDefinedWord> words;
    if (frame_) words = DefinedWords(frame_->Text(), frame_->Kind());
    // The rows are made again only when the names changed, so the list keeps its place
    // while lines are typed above a definition.
    bool sameRows = SameNames(words, shown_);
    shown_ = std::move(words);
    if (!sameRows) {
        list_->clear();
        QList<QTreeWidgetItem*> items;
        for (const TDefinedWord& word : shown_) {
            items << new QTreeWidgetItem(
                QStringList{ToQString(word.Name), ToQString(word.Definer)});
            items.back()->setForeground(1, palette().color(QPalette::PlaceholderText));
        }
        list_->addTopLevelItems(items);
    }
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        list_->topLevelItem(row)->setToolTip(
            0, QString("Line %1").arg(shown_[static_cast<std::size_t>(row)].Place.Line + 1));
}

void TOutlinePane::Jump(QTreeWidgetItem* item) {
    int row = list_->indexOfTopLevelItem(item);
    if (!frame_ || row < 0 || row >= static_cast<int>(shown_.size())) return;
    TDefinedWord target = shown_[static_cast<std::size_t>(row)];
    // After edits the list may be a moment behind the text: the place now of the same
    // definition of that name (the first, second ... as in the list) is used.
    if (timer_->isActive()) {
        auto same = [&target](const TDefinedWord& w) { return w.Name == target.Name; };
        auto nth = std::count_if(shown_.begin(), shown_.begin() + row, same);
        for (const TDefinedWord& now : DefinedWords(frame_->Text(), frame_->Kind())) {
            if (same(now) && nth-- == 0) {
                target = now;
                break;
            }
        }
    }
    frame_->SelectInLine(target.Place.Line + 1, static_cast<int>(target.Place.Column),
                         static_cast<int>(target.Place.Length));
}

}  // namespace zt
