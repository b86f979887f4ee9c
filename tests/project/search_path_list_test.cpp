// Search path list edits: what each button does at each selection.
#include "project/search_path_list.h"

#include <gtest/gtest.h>

#include "library/library_folders.h"

namespace zt {
namespace {

enum class TEdit { Add, Remove, Up, Down };

// Selected and SelectedAfter index Items(), where 0 is the fixed "Directory of Input File" entry
// and 1 to 3 are /a, /b and /c. -1 means no selection.
struct TCase {
    const char* Name;
    TEdit Edit;
    int Selected;
    const char* Folder;  // for Add
    std::vector<std::string> After;
    int SelectedAfter;
};

class SearchPathEdits : public testing::TestWithParam<TCase> {};

TEST_P(SearchPathEdits, ChangeListAndSelection) {
    const TCase& c = GetParam();
    TSearchPathList list;
    // Every case starts from the same three folders.
    list.SetFolders({"/a", "/b", "/c"});
    int selected = -1;
    switch (c.Edit) {
        case TEdit::Add:
            selected = list.Add(c.Folder, c.Selected);
            break;
        case TEdit::Remove:
            selected = list.Remove(c.Selected);
            break;
        case TEdit::Up:
            selected = list.Up(c.Selected);
            break;
        case TEdit::Down:
            selected = list.Down(c.Selected);
            break;
    }
    // Items() always puts the fixed entry ahead of the folders, so the expected list is built the
    // same way.
    std::vector<std::string> after{"Directory of Input File"};
    after.insert(after.end(), c.After.begin(), c.After.end());
    EXPECT_EQ(list.Items(), after);
    EXPECT_EQ(selected, c.SelectedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SearchPathEdits,
    testing::Values(TCase{"AddNothingSelected", TEdit::Add, -1, "/n", {"/n", "/a", "/b", "/c"}, 1},
                    TCase{"AddOnFixedEntry", TEdit::Add, 0, "/n", {"/n", "/a", "/b", "/c"}, 1},
                    TCase{"AddBeforeSelected", TEdit::Add, 2, "/n", {"/a", "/n", "/b", "/c"}, 2},
                    TCase{"AddListedOtherCase", TEdit::Add, 1, "/B", {"/a", "/b", "/c"}, 1},
                    TCase{"RemoveFixed", TEdit::Remove, 0, "", {"/a", "/b", "/c"}, 0},
                    TCase{"RemoveMiddle", TEdit::Remove, 2, "", {"/a", "/c"}, 2},
                    TCase{"RemoveLast", TEdit::Remove, 3, "", {"/a", "/b"}, 2},
                    TCase{"UpFirstFolder", TEdit::Up, 1, "", {"/a", "/b", "/c"}, 1},
                    TCase{"UpFixed", TEdit::Up, 0, "", {"/a", "/b", "/c"}, 0},
                    TCase{"Up", TEdit::Up, 3, "", {"/a", "/c", "/b"}, 2},
                    TCase{"DownFixed", TEdit::Down, 0, "", {"/a", "/b", "/c"}, 0},
                    TCase{"DownLast", TEdit::Down, 3, "", {"/a", "/b", "/c"}, 3},
                    TCase{"Down", TEdit::Down, 1, "", {"/b", "/a", "/c"}, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SearchPathStart, SelectedFolderElseInputFolderElseDocuments) {
    TLibraryFolders folders("/data", "/lib", "/docs");
    std::vector<std::string> items{"Directory of Input File", "{Zenthra}\\Lib"};
    // A selected folder entry is expanded through the library folder, so "{Zenthra}\\Lib" becomes
    // "/lib/Lib". The fixed entry gives the input file's folder "/x". With no selection and a
    // blank input path, the documents folder is used.
    EXPECT_EQ(TSearchPathList::StartFolder(items, 1, "/x/Top.zt4", folders), "/lib/Lib");
    EXPECT_EQ(TSearchPathList::StartFolder(items, 0, "/x/Top.zt4", folders), "/x");
    EXPECT_EQ(TSearchPathList::StartFolder(items, -1, " ", folders), "/docs");
}

}  // namespace
}  // namespace zt
