// The search path list's edits: entry 0 is the fixed "Directory of Input File", which cannot
// be removed or moved and nothing goes above; the other entries are folders in display form.
// Each edit answers the entry to select afterwards (-1: none).
#pragma once

#include <string>
#include <vector>

namespace zt {

class TLibraryFolders;

class TSearchPathList {
  public:
    TSearchPathList();

    const std::vector<std::string>& Items() const { return items_; }
    // The entries after the fixed first one.
    std::vector<std::string> Folders() const;
    void SetFolders(const std::vector<std::string>& folders);

    // Inserts `folder` (display form) before the selected entry, or at 1 when the fixed entry
    // or nothing is selected; a folder already listed (in any letter case) changes nothing.
    int Add(const std::string& folder, int selected);
    int Remove(int selected);
    int Up(int selected);
    int Down(int selected);

    // Where the folder chooser opens: the selected folder, else the input file's folder, else
    // the user's documents folder.
    static std::string StartFolder(const std::vector<std::string>& items, int selected,
                                   const std::string& inputFile, const TLibraryFolders& folders);

  private:
    std::vector<std::string> items_;
};

}  // namespace zt
