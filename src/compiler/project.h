// TZT4Project: one compile. Owns the source files, the kernel file, the dictionary words
// (through their files) and the first-pass image of 65536 16-bit memory words. Its state is
// grouped by what it is about (settings, dictionary, kernel, image); each group says what
// holds after each stage: the first pass (CompileTop), Optimise and GenerateSpin.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "compiler/compile_context.h"
#include "compiler/compile_settings.h"
#include "compiler/project_files.h"
#include "compiler/zt4_word.h"

namespace zt {

// The words of the compile and the compile-time stacks.
// After the first pass: every file is loaded, WordList holds every word in order of entry
// with its references and use marks, SpinWords the exported ones; both stacks are empty
// unless the pass failed. Optimise marks the kept words, gives them their cog addresses and
// word codes; GenerateSpin reads them.
struct TZT4Dictionary {
    std::vector<std::unique_ptr<TZT4File>> Files;  // load order; Files[0] is the top file
    std::unordered_set<std::string_view> Visited;  // upper-cased paths during one lookup
    std::vector<TZT4Word*> SpinWords;              // exported with SPIN, in order
    std::vector<TZT4Word*> WordList;               // every word in order of entry
    TZT4Word* Latest = nullptr;                    // the most recently entered word
    std::vector<std::int32_t> LiteralStack;        // at most kLiteralStackCapacity
    std::vector<std::uint8_t> ControlStack;        // TControlKind, at most kControlStackCapacity
    // Per open DO, innermost last: the indexes of the offsets that LEAVE (and ?DO) laid down
    // to reach the end of that loop; LOOP or +LOOP fills them in.
    std::vector<std::vector<std::int32_t>> LoopExits;
};

// The kernel. After the first pass: the one KERNEL file with its words and the lines before
// its first marker. After Optimise: its image and the overlays are assembled and the
// .kernel listing is written to KernelListPath.
struct TZT4KernelState {
    std::unique_ptr<TPasmFile> Kernel;  // the one kernel file, or none
    // Kernel files replaced by a later KERNEL: their words stay in WordList and the image.
    std::vector<std::unique_ptr<TPasmFile>> ReplacedKernels;
    std::vector<std::string> KernelPreamble;  // kernel lines before the first marker
    std::string KernelListPath;               // set by CompileTop: beside the top source file
};

// The image, exactly kImageWords entries per array, indexed by memory-word index.
// After the first pass: Memory[1 .. Here-1] is the first-pass image with a tag and source
// line per word. After Optimise: it is the final, relocated image (Here its end), and the
// map file is written to MapPath. GenerateSpin packs it into the Spin file's data blocks.
struct TZT4Image {
    std::vector<std::uint16_t> Memory;
    std::vector<std::uint8_t> Tags;  // TMemoryTag
    std::vector<std::int32_t> MemoryLines;
    // Next free memory-word index, 0..65536 (65536: the image is full; any emit fails).
    std::int32_t Here = 1;
    std::uint16_t LastLink = 0;  // index of the most recent link field
    std::string MapPath;         // set by CompileTop: beside the top source file
};

// The groups are bases, so the rest of the program names their members on the project
// (project.Here, project.TibSize); Settings() and the like give a group as a whole.
class TZT4Project : public TCompileSettings,
                    public TZT4Dictionary,
                    public TZT4KernelState,
                    public TZT4Image {
  public:
    static constexpr std::int32_t kImageWords = 65536;
    static constexpr std::size_t kLiteralStackCapacity = 127;
    static constexpr std::size_t kControlStackCapacity = 128;
    // Files being compiled at once (the top file and NEEDS within NEEDS): each level is
    // compiled inside the one before, on the machine stack.
    static constexpr std::size_t kMaxNestedFiles = 100;
    static constexpr std::size_t kMaxNameLength = 31;  // bits 0..4 of the length byte

    // The settings start at the Compiler page's defaults; fill them before RunCompile.
    explicit TZT4Project(TCompileContext& context);
    ~TZT4Project();
    TZT4Project(const TZT4Project&) = delete;
    TZT4Project& operator=(const TZT4Project&) = delete;

    TStatus& Messages;               // every message of this compile goes here
    const TLibraryFolders& Folders;  // for display paths and library names
    TAssembler& Pasm;                // assembles the kernel, CORE: and PASM: words

    TCompileSettings& Settings() { return *this; }
    const TCompileSettings& Settings() const { return *this; }

    // Stages.
    void CompileTop();
    // The file for `path`, compiled now unless loaded before; none when kMaxNestedFiles
    // files are being compiled already.
    TZT4File* LoadSourceFile(const std::string& path);
    // The file for `path` when it is loaded already (paths compared without regard to case).
    TZT4File* LoadedFile(const std::string& path) const;
    void LoadKernel(const std::string& path);
    void Optimise();      // link, assemble, relocate, write the map and kernel listing
    void GenerateSpin();  // write the Spin object file

    // Emit operations (all raise TZT4Error when the image is full).
    void Emit(std::uint16_t value, std::int32_t line);
    void EmitTagged(TMemoryTag tag, std::uint16_t value, std::int32_t line);
    void EmitReference(TZT4Word& word, std::int32_t line);
    void EmitOwnCode(TZT4Word& word, std::int32_t line);
    void EmitLong(std::uint32_t value, std::int32_t line);
    void EmitString(const std::string& text, std::int32_t line);
    void AddHeader(TZT4Word& word, std::int32_t line);
    void MarkImmediate(TZT4Word& word);
    void AddReference(TZT4Word& word, TZT4Word& target);
    void MarkUsed(TZT4Word& word);

    void PushLiteral(std::int32_t value);  // TZT4Error beyond the capacity
    std::int32_t PopLiteral();             // TZT4Error "Stack empty!" when empty
    void PushControl(std::uint8_t kind);   // TZT4Error "Program complexity exceeded!"
    std::uint8_t PopControl();             // 0 when empty

    // The display form of a real path ("{Zenthra}..." inside the library folder).
    std::string DisplayPath(const std::string& path) const;
};

// A token is named in a message by this many characters at most: a megabyte token is not
// echoed whole.
inline constexpr std::size_t kMostTokenShown = 80;

// Texts of the compile-time limits that end a compile.
inline constexpr const char* kStackEmptyText = "Stack empty!";
inline constexpr const char* kComplexityText = "Program complexity exceeded!";
inline constexpr const char* kLiteralStackFullText =
    "Literal stack overflow: more than 127 values are waiting for a defining word or directive, "
    "or for the end of an open IF, BEGIN, DO or CASE!";
inline constexpr const char* kImageFullText =
    "Program too large: the image is full (65536 memory words)!";

}  // namespace zt
