// The Help page: its toolbar (Contents, Index, About, back and forward, the search box, the
// version), the help viewer with the search results and the find bar. Pages come from the
// library database; the Index is made from its keys when shown.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "ide/ide_context.h"
#include "util/ui/command_registry.h"

class QLabel;

namespace zt {

class TfHTML;
class THelpPane;

class THelpPage : public QWidget {
    Q_OBJECT

  public:
    THelpPage(TIdeContext& context, TCommandRegistry& commands, QWidget* parent = nullptr);

    // Shows `key` in the viewer (through its history).
    void ShowPage(const std::string& key);
    std::optional<std::string> FetchHelp(const std::string& key) const;
    void SetVersionText(const std::string& version);
    // Ctrl+F and F3 on this page.
    void Find();
    void FindNext();

    TfHTML* Viewer() const { return fHelp; }
    THelpPane* Pane() const { return helpPane_; }

    // A link to another page; the window brings this page to the front for it.
    std::function<void(const std::string&)> OnShowHelp;

  private:
    TIdeContext& context_;
    TCommandRegistry& commands_;
    TfHTML* fHelp;
    THelpPane* helpPane_;
    QLabel* lVersion;

    QWidget* NewToolBar();
};

}  // namespace zt
