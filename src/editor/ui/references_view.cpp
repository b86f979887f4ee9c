// The references list.
#include "editor/ui/references_view.h"

#include <QHeaderView>

#include "editor/ui/editor_frame.h"
#include "util/ui/qt_text.h"

namespace zt {

namespace {

// Where in its line a row's word stands, kept with the row.
enum TRole { kLine = Qt::UserRole, kColumn, kLength };

}  // namespace

TReferencesView::TReferencesView(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("References");
    setColumnCount(3);
    // The columns are the location text, the "definition" mark and the source line.
    setHeaderLabels({"Location", "", "Source"});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(true);
    // Only activation (double-click or Enter) opens a place; a single click just selects the row.
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { Open(item); });
}

// For an empty word the header reads "No word at the caret". Three places for DUP give "3
// references to DUP". One place gives "1 reference to DUP", without the plural "s".
QString TReferencesView::Header(const TReferences& found) {
    QString word = ToQString(found.Word);
    if (word.isEmpty()) return "No word at the caret";
    auto count = found.Places.size();
    if (count == 0) return "No references to " + word;
    return QString("%1 reference%2 to %3").arg(count).arg(count == 1 ? "" : "s").arg(word);
}

void TReferencesView::Show(const TReferences& found) {
    clear();
    // The header row carries no kLine data, and that is how Open tells it from a reference row.
    auto* head = new QTreeWidgetItem(QStringList{Header(found)});
    QFont bold = font();
    bold.setBold(true);
    head->setFont(0, bold);
    QList<QTreeWidgetItem*> items{head};
    for (const TReference& place : found.Places) {
        auto* item = new QTreeWidgetItem(QStringList{ToQString(LocationText(place)),
                                                     place.Definition ? "definition" : "",
                                                     ToQString(place.LineText)});
        // The line is stored zero-based; Open adds 1 for SelectInLine.
        item->setData(0, kLine, place.Place.Line);
        item->setData(0, kColumn, static_cast<int>(place.Place.Column));
        item->setData(0, kLength, static_cast<int>(place.Place.Length));
        if (place.Definition)
            for (int column = 0; column < 3; ++column) item->setFont(column, bold);
        items << item;
    }
    addTopLevelItems(items);
    // Spanning is set only after the items are in the tree, as QTreeWidgetItem requires.
    head->setFirstColumnSpanned(true);
    // The first reference becomes current when there is one, else the header.
    setCurrentItem(items.size() > 1 ? items[1] : head);
}

void TReferencesView::Open(QTreeWidgetItem* item) {
    // Without a handler, for a null item, or for the header row, nothing opens.
    if (!OnOpen || !item || !item->data(0, kLine).isValid()) return;
    // Column 0's location text tells the window which file and line to open. A null frame means it
    // could not open, and no selection is made.
    TEditorFrame* frame = OnOpen(FromQString(item->text(0)));
    if (frame)
        frame->SelectInLine(item->data(0, kLine).toInt() + 1, item->data(0, kColumn).toInt(),
                            item->data(0, kLength).toInt());
}

}  // namespace zt
