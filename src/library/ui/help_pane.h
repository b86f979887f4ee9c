// THelpPane: the Help page under its toolbar. The viewer with the find bar under it, the
// search's result list beside them (hidden until a search), and the search box the page's
// toolbar carries. The text index of every page is built on the first search (or the first
// showing of the Index) and kept for the run.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/help_pages.h"
#include "library/help_search.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QTimer;

namespace zt {

class TfHTML;
class THelpFindBar;

class THelpPane : public QWidget {
  public:
    using TKeys = std::function<std::vector<std::string>()>;

    // `viewer` moves into the pane; `keys` lists the library's pages and `fetch` reads one.
    THelpPane(TfHTML* viewer, TKeys keys, THelpPages::TFetch fetch, QWidget* parent = nullptr);

    QLineEdit* SearchBox() const { return searchBox_; }
    QListWidget* Results() const { return results_; }
    THelpFindBar* FindBar() const { return findBar_; }

    // Lists the pages that hold every word of `query` (the list hidden for a blank query).
    void Search(const QString& query);
    // Shows the page of result `row` through the viewer's history, the query's words lit and
    // the first of them scrolled into view.
    void ShowResult(int row);
    // The Index page's text, from the keys of the library's pages.
    std::string KeyIndexPage();

  private:
    TfHTML* viewer_;
    TKeys keys_;
    THelpPages::TFetch fetch_;
    std::optional<THelpIndex> index_;
    QLineEdit* searchBox_;
    QTimer* searchDelay_;
    QWidget* resultsPanel_;
    QLabel* resultCount_;
    QListWidget* results_;
    THelpFindBar* findBar_;
    QString shownQuery_;  // the query whose results are listed

    const THelpIndex& Index();
    QWidget* NewResultsPanel();
    void ConnectSearchBox();
    void LightQueryWords();
    void CloseResults();
};

}  // namespace zt
