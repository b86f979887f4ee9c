// TZT4Project: one compile. Owns the source files, the kernel file, the dictionary words
// (through their files) and the first-pass image of 65536 16-bit memory words.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "compiler/comp_status.h"
#include "compiler/project_files.h"
#include "compiler/zt4_word.h"
#include "library/library_folders.h"

namespace zt {

class TAssembler;
TAssembler& Assembler();  // the program's one assembler (pasm/pasm.h)

class TZT4Project {
  public:
    static constexpr std::int32_t kImageWords = 65536;
    static constexpr std::size_t kLiteralStackCapacity = 127;
    static constexpr std::size_t kControlStackCapacity = 128;
    // Files being compiled at once (the top file and NEEDS within NEEDS): each level is
    // compiled inside the one before, on the machine stack.
    static constexpr std::size_t kMaxNestedFiles = 100;
    static constexpr std::size_t kMaxNameLength = 31;  // bits 0..4 of the length byte

    explicit TZT4Project(TStatus& status = Status(),
                         const TLibraryFolders& folders = LibraryFolders(),
                         TAssembler& pasm = Assembler());
    ~TZT4Project();
    TZT4Project(const TZT4Project&) = delete;
    TZT4Project& operator=(const TZT4Project&) = delete;

    TStatus& Messages;               // every message of this compile goes here
    const TLibraryFolders& Folders;  // for display paths and library names
    TAssembler& Pasm;                // assembles the kernel, CORE: and PASM: words

    // Compile settings, filled by the caller before RunCompile.
    std::string InputPath;              // real path of the top source file
    std::string OutputPath;             // real path of the Spin file to write
    std::int32_t ParamStackSize = 64;   // longs, 16..1024
    std::int32_t AuxStackSize = 32;     // longs, 16..1024
    std::int32_t ReturnStackSize = 64;  // longs, 16..256
    std::int32_t TibSize = 80;          // bytes, 16..256
    std::int32_t DictionarySize = 16;   // memory words for new words, 16..256
    bool RemoveHeaders = false;
    bool RemoveUnusedForth = false;
    bool RemoveUnusedKernel = false;
    // Selected Spin interface methods, out of "WaitForIdle", "Push", "Pop", "APush", "APop",
    // "RPush", "RPop"; the Compiler page selects the first three.
    std::vector<std::string> SpinInterface = {"WaitForIdle", "Push", "Pop"};
    std::vector<std::string> SearchFolders;  // library names or real paths, in order

    // Set by CompileTop: beside the top source file.
    std::string KernelListPath;
    std::string MapPath;

    // Files and words.
    std::vector<std::unique_ptr<TZT4File>> Files;  // load order; Files[0] is the top file
    std::unique_ptr<TPasmFile> Kernel;             // the one kernel file, or none
    // Kernel files replaced by a later KERNEL: their words stay in WordList and the image.
    std::vector<std::unique_ptr<TPasmFile>> ReplacedKernels;
    std::unordered_set<std::string_view> Visited;  // upper-cased paths during one lookup
    std::vector<TZT4Word*> SpinWords;              // exported with SPIN, in order
    std::vector<TZT4Word*> WordList;               // every word in order of entry
    TZT4Word* Latest = nullptr;                    // the most recently entered word
    std::vector<std::string> KernelPreamble;       // kernel lines before the first marker

    // The image: exactly kImageWords entries each, indexed by memory-word index.
    std::vector<std::uint16_t> Memory;
    std::vector<std::uint8_t> Tags;  // TMemoryTag
    std::vector<std::int32_t> MemoryLines;
    // Next free memory-word index, 0..65536 (65536: the image is full; any emit fails).
    std::int32_t Here = 1;
    std::uint16_t LastLink = 0;  // index of the most recent link field

    // Compile-time stacks, shared by all files.
    std::vector<std::int32_t> LiteralStack;  // at most kLiteralStackCapacity
    std::vector<std::uint8_t> ControlStack;  // TControlKind, at most kControlStackCapacity

    // Stages.
    void CompileTop();
    // The file for `path`, compiled now unless loaded before; none when kMaxNestedFiles
    // files are being compiled already.
    TZT4File* LoadSourceFile(const std::string& path);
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

// Texts of the compile-time limits that end a compile.
inline constexpr const char* kStackEmptyText = "Stack empty!";
inline constexpr const char* kComplexityText = "Program complexity exceeded!";
inline constexpr const char* kLiteralStackFullText =
    "Literal stack overflow: more than 127 values are waiting for a defining word or directive!";
inline constexpr const char* kImageFullText =
    "Program too large: the image is full (65536 memory words)!";

}  // namespace zt
