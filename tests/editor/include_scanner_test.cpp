// Include scanning for the Forth editor: known words from included files, definitions with
// their locations, cycles, missing files, private words and kernel markers; the caret word.
#include "editor/include_scanner.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/file_kind.h"
#include "editor/pasm_rtf.h"
#include "editor/word_at_caret.h"
#include "support/temp_folder.h"
#include "util/files.h"

namespace zt {
namespace {

namespace fs = std::filesystem;
using K = TztZT4RTF::TKind;

// The library folder is root/lib, so files under it get {Zenthra} names in definitions. Files
// under work keep their absolute paths. One scanner lives for the whole test and is reset by Open.
class IncludeScanning : public ::testing::Test {
  protected:
    test::TTempFolder temp;
    fs::path root = temp.Path();
    std::string lib = (root / "lib").string();
    TLibraryFolders folders{(root / "data").string(), lib, (root / "docs").string()};
    TIncludeScanner scanner{folders};

    // Write does not make folders, so lib/Lib and work must exist first. Other folders a test
    // needs are created in that test.
    void SetUp() override {
        fs::create_directories(root / "lib" / "Lib");
        fs::create_directories(root / "work");
    }

    // A failed write marks the test failed but still returns the path.
    std::string Write(const std::string& relative, const std::string& text) {
        std::string path = (root / relative).string();
        EXPECT_TRUE(WriteFileBytes(path, text));
        return path;
    }

    // Opens `path` as the editor does and colours it once; answers the colourer.
    std::unique_ptr<TztZT4RTF> Open(const std::string& path) {
        // Both paths point at the opened file. Definitions and the record of scanned includes are
        // cleared so each Open starts fresh. Include scanning happens only while Colour runs, so
        // the single pass is required.
        scanner.FilePath = path;
        scanner.InputPath = path;
        scanner.ClearDefinitions();
        scanner.ClearScannedIncludes();
        auto colourer = scanner.NewForthColourer();
        colourer->Colour(*ReadFileBytes(path));
        return colourer;
    }

    // Colours a single word and returns its kind, which shows whether the scan made it known.
    static K KindOf(TztZT4RTF& c, const std::string& text) {
        c.SetText(text);
        return c.Kind();
    }
};

TEST_F(IncludeScanning, IncludedWordsBecomeKnownAndDefinitionsCarryLocations) {
    Write("lib/Lib/Core.zt4", "\\ core\r\n: DUP ;\r\n: NEST ;\r\nNEEDS Deep\r\n");
    Write("lib/Lib/Deep.zt4", "\r\nCON16 DEEPC 5\r\n");
    std::string top = Write("work/Top.zt4", "NEEDS core\r\n: MINE DUP DEEPC ;\r\n");
    scanner.SearchFolders = {"{Zenthra}/Lib"};
    auto c = Open(top);
    for (const char* w : {"DUP", "NEST", "DEEPC", "MINE"}) EXPECT_EQ(KindOf(*c, w), K::Known) << w;
    EXPECT_EQ(scanner.Definitions(),
              (std::vector<std::string>{"DUP=1:{Zenthra}\\Lib\\Core.zt4",
                                        "NEST=2:{Zenthra}\\Lib\\Core.zt4",
                                        "DEEPC=1:{Zenthra}\\Lib\\Deep.zt4", "MINE=1:" + top}));
    // DefinitionOf ignores case and returns "" for a word never defined.
    EXPECT_EQ(scanner.DefinitionOf("deepc"), "1:{Zenthra}\\Lib\\Deep.zt4");
    EXPECT_EQ(scanner.DefinitionOf("nothing"), "");
}

// The colourer hands include names in upper case: every folder of the path, not only the file
// name, is matched without regard to case, as the compiler's lookup does.
TEST_F(IncludeScanning, AnIncludeIsFoundThroughFoldersOfAnyCase) {
    // With {Zenthra} as the only search folder, the include names carry their folders, written
    // with either separator and in any letter case.
    fs::create_directories(root / "lib" / "Lib" / "Sub");
    Write("lib/Lib/Core.zt4", ": DUP ;\r\n");
    Write("lib/Lib/Sub/Deep.zt4", ": DEEPW ;\r\n");
    scanner.SearchFolders = {"{Zenthra}"};
    auto c = Open(Write("work/Top.zt4", "NEEDS Lib\\Core NEEDS lib/sub/DEEP\r\n"));
    EXPECT_EQ(KindOf(*c, "DUP"), K::Known);
    EXPECT_EQ(KindOf(*c, "DEEPW"), K::Known);
    EXPECT_EQ(scanner.DefinitionOf("DEEPW"), "0:{Zenthra}\\Lib\\Sub\\Deep.zt4");
}

// The NEEDS A inside A is skipped, so AW is recorded once.
TEST_F(IncludeScanning, AFileIncludingItselfIsNotScanned) {
    std::string a = Write("work/A.zt4", "NEEDS A\r\n: AW ;\r\n");
    Open(a);
    EXPECT_EQ(scanner.Definitions(), (std::vector<std::string>{"AW=1:" + a}));
}

TEST_F(IncludeScanning, TwoFilesIncludingEachOtherAreScannedOnceEach) {
    std::string a = Write("work/A.zt4", "NEEDS B NEEDS C\r\n: AW ;\r\n");
    std::string b = Write("work/B.zt4", "NEEDS A NEEDS C\r\n: BW ;\r\n");
    std::string cPath = Write("work/C.zt4", "NEEDS B\r\n: CW ;\r\n");
    auto c = Open(a);
    // Definitions follow text order with each include expanded where its NEEDS stands. A's NEEDS B
    // scans B, which skips A and scans C; C skips B, so CW comes first. BW follows, A's NEEDS C is
    // skipped as already scanned, and AW comes last.
    EXPECT_EQ(scanner.Definitions(),
              (std::vector<std::string>{"CW=1:" + cPath, "BW=1:" + b, "AW=1:" + a}));
    EXPECT_EQ(KindOf(*c, "CW"), K::Known);
    EXPECT_EQ(KindOf(*c, "BW"), K::Known);
}

TEST_F(IncludeScanning, AMissingIncludeIsSkippedUntilFoundAndRefreshed) {
    std::string top = Write("work/Top.zt4", "NEEDS Later\r\nLATERW\r\n");
    auto c = Open(top);
    EXPECT_EQ(KindOf(*c, "LATERW"), K::Unrecognised);
    Write("work/Later.zt4", ": LATERW ;\r\n");
    // The include was reported as missing once and is not retried on a later pass, even though the
    // file now exists.
    c->Colour(*ReadFileBytes(top));  // an ordinary pass reports each include once
    EXPECT_EQ(KindOf(*c, "LATERW"), K::Unrecognised);
    // Both resets are needed: ResetWords clears the colourer's words and ClearScannedIncludes the
    // scanner's record. After both, the next Colour finds Later.zt4.
    c->ResetWords();  // the refresh command
    scanner.ClearScannedIncludes();
    c->Colour(*ReadFileBytes(top));
    EXPECT_EQ(KindOf(*c, "LATERW"), K::Known);
}

// Words between <PRIVATE and PRIVATE> stay unknown to the including file but are still recorded as
// definitions.
TEST_F(IncludeScanning, PrivateWordsOfAnIncludedFileStayUnknown) {
    Write("work/Lib.zt4",
          "<PRIVATE\r\nVAR16 SECRET\r\n: HELPER ;\r\nPRIVATE>\r\n: PUBLICW HELPER ;\r\n");
    auto c = Open(Write("work/Top.zt4", "NEEDS lib\r\n"));
    EXPECT_EQ(KindOf(*c, "SECRET"), K::Unrecognised);
    EXPECT_EQ(KindOf(*c, "HELPER"), K::Unrecognised);
    EXPECT_EQ(KindOf(*c, "PUBLICW"), K::Known);
    // Goto Definition still finds them.
    EXPECT_NE(scanner.DefinitionOf("SECRET"), "");
}

TEST_F(IncludeScanning, KernelMarkersBecomeDefinitions) {
    std::string kernel;
    for (int i = 0; i < 9; ++i) kernel += "        nop\r\n";
    kernel += "'= DUP\r\n";                           // line 9
    kernel += "'#   Drop  ( n -- )\r\n";              // trimmed, cut at blank
    kernel += "'=NOSPACE\r\n' plain\r\n";             // not markers
    kernel += "'= " + std::string(45, 'L') + "\r\n";  // 40 characters kept
    kernel += "'= dup\r\n";                           // already known
    Write("lib/Kernel.pasm", kernel);
    scanner.SearchFolders = {lib};
    auto c = Open(Write("work/Top.zt4", "KERNEL Kernel\r\n"));
    EXPECT_EQ(
        scanner.Definitions(),
        (std::vector<std::string>{"DUP=9:{Zenthra}\\Kernel.pasm", "DROP=10:{Zenthra}\\Kernel.pasm",
                                  std::string(40, 'L') + "=13:{Zenthra}\\Kernel.pasm"}));
    // Each marker makes both NAME and ASM-NAME known.
    for (const char* w : {"DUP", "ASM-DUP", "DROP", "ASM-DROP"})
        EXPECT_EQ(KindOf(*c, w), K::Known) << w;
    EXPECT_EQ(KindOf(*c, "NOSPACE"), K::Unrecognised);
}

// All three spellings reach the same file, which is scanned once and gives one definition.
TEST_F(IncludeScanning, TheSameFileThroughTwoNamesIsScannedOnce) {
    Write("work/Util.zt4", ": UW ;\r\n");
    Open(Write("work/Top.zt4", "NEEDS Util NEEDS UTIL NEEDS util\r\n"));
    EXPECT_EQ(scanner.Definitions().size(), 1u);
}

// Only the extension of the last path part counts, in any case, so "dir.zt4/noext" is Other.
TEST(FileKinds, ExtensionsChooseTheColourer) {
    struct TCase {
        std::string Path;
        TFileKind Kind;
    };
    for (const TCase& c : std::vector<TCase>{{"/a/Kern.Kernel", TFileKind::Pasm},
                                             {"x.PASM", TFileKind::Pasm},
                                             {"{Zenthra}\\Lib\\Core.zt4", TFileKind::Forth},
                                             {"notes.txt", TFileKind::Other},
                                             {"dir.zt4/noext", TFileKind::Other}})
        EXPECT_EQ(FileKindOf(c.Path), c.Kind) << c.Path;

    TLibraryFolders folders("/data", "/lib", "/docs");
    TIncludeScanner scanner(folders);
    scanner.FilePath = "/lib/Demo/x.zt4";
    // Other gets no colourer. The Forth colourer is named by the library name of FilePath, and
    // colouring with it records definitions in this scanner.
    EXPECT_EQ(NewColourer(TFileKind::Other, scanner), nullptr);
    EXPECT_NE(dynamic_cast<TztPasmRTF*>(NewColourer(TFileKind::Pasm, scanner).get()), nullptr);
    auto forth = NewColourer(TFileKind::Forth, scanner);
    EXPECT_EQ(forth->FileName, "{Zenthra}\\Demo\\x.zt4");
    forth->Colour(": W ;");
    EXPECT_EQ(scanner.Definitions(), (std::vector<std::string>{"W=0:{Zenthra}\\Demo\\x.zt4"}));
}

// A word is delimited by blanks, tabs, CR or LF. A caret just after a word still picks it ("DUP"
// at 3, "a DUP b" at 5). A caret between two blanks gives "". A caret past the end reads as the
// end of the text.
TEST(CaretWord, BlankDelimitedWordAtTheCaret) {
    struct TCase {
        std::string Text;
        std::size_t Caret;
        std::string Word;
    };
    for (const TCase& c : std::vector<TCase>{
             {"", 0, ""},
             {"DUP", 0, "DUP"},
             {"DUP", 3, "DUP"},
             {"a DUP b", 2, "DUP"},
             {"a DUP b", 4, "DUP"},
             {"a DUP b", 5, "DUP"},
             {"a  b", 2, ""},
             {"x\r\nCOUNT! y", 3, "COUNT!"},
             {"x\tWORD", 99, "WORD"},
         })
        EXPECT_EQ(WordAtCaret(c.Text, c.Caret), c.Word) << c.Text << " @" << c.Caret;

    // The cache keys on the caret alone: the same caret with changed text returns the old word
    // until Invalidate.
    TCaretWord cache;
    EXPECT_EQ(cache.Get("ab cd", 1), "ab");
    EXPECT_EQ(cache.Get("xy cd", 1), "ab");  // same caret, text unchanged for the cache
    cache.Invalidate();
    EXPECT_EQ(cache.Get("xy cd", 1), "xy");
}

}  // namespace
}  // namespace zt
