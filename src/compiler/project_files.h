// The source files of one compile: the abstract TProjectFile with its own name space and
// located messages, TZT4File (a Forth source file and its compiler) and TPasmFile (the kernel).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "compiler/search_path.h"
#include "compiler/zt4_word.h"

namespace zt {

class TZT4Project;

class TProjectFile {
  public:
    TProjectFile(TZT4Project& project, std::string path, std::vector<std::string> source);
    virtual ~TProjectFile() = default;
    TProjectFile(const TProjectFile&) = delete;
    TProjectFile& operator=(const TProjectFile&) = delete;

    std::string Path;                                 // full real path
    TZT4Project& Project;                             // the compile it belongs to
    std::vector<std::unique_ptr<TZT4Word>> OwnWords;  // this name space, in order of entry
    std::vector<std::string> Source;                  // the lines as loaded
    std::int32_t Line = 0;                            // current line, from 0
    bool Done = false;                                // compiled (or read) completely

    // Name lookup as seen from this file (case-insensitive).
    virtual TZT4Word* Lookup(const std::string& name) = 0;
    // The newest word of this name in OwnWords only; constant time (names are indexed).
    TZT4Word* FindOwn(const std::string& name) const;
    // Enters a word (its Kind set) in this name space and in the image at `line`.
    void AddWord(std::unique_ptr<TZT4Word> word, TProjectFile* owner, std::int32_t line);
    // Lookup, and on failure the fatal error "<name> is not defined!".
    TZT4Word* Require(const std::string& name);

    // Located messages at the current Line through the project's message sink.
    void ReportFatal(const std::string& text);
    void ReportError(const std::string& text);
    void ReportWarning(const std::string& text);
    // A hint located at `line` (the start of what it is about).
    void ReportHint(const std::string& text, std::int32_t line);

    const std::string& UpperPath() const { return upperPath_; }
    std::string DisplayPath() const;

  private:
    std::string upperPath_;
    std::unordered_map<std::string, TZT4Word*> index_;  // upper-cased name -> newest word
};

// A Forth source file (.zt4) and the first-pass compiler working on it.
class TZT4File : public TProjectFile {
  public:
    using TProjectFile::TProjectFile;

    std::vector<TZT4File*> Needs;   // files named by NEEDS, in the order met (not owned)
    std::size_t Cursor = 0;         // scanner position in Text
    std::string Token;              // current token, as spelled in the source
    bool Compiling = false;         // inside a colon definition
    bool PrivateMode = false;       // between <PRIVATE and PRIVATE>
    std::int64_t LiteralValue = 0;  // last parsed literal; only its low 32 bits are used

    // Compiles the whole text once (token loop). A compile-time limit ends it as a
    // TZT4LocatedError naming this file and line.
    void Compile();
    void CompileToken(const std::string& u);
    TZT4Word* Lookup(const std::string& name) override;

    // Scanner (the text exists only during Compile).
    void BuildText();
    void HintOpenDefinition();
    bool NextToken();
    bool NextLine();
    void SkipComment();
    std::optional<std::string> ReadQuoted();

    // Colon bodies, literals and strings.
    void CompileBodyToken();
    void CompileByName(const std::string& name);
    bool ParseLiteralToken();
    void CompileLiteral();
    void CompileChar();
    void CompileFetch(TZT4Word& base);
    void CompileStore(TZT4Word& base);
    void CompileString(const std::string& stringWord, const std::string& text);
    void CompileTick();
    void CompileSemicolon();
    void CompileRecurse();

    // Control structures.
    void CompileControl();
    void MarkForward();
    void ResolveForward();
    void MarkBackward();
    void ResolveBackward();
    void SwapTop();
    void OpenLoop();
    void JumpToLoopExit();
    void CompileQuestionDo();
    void CloseLoop(const std::string& loopWord);

    // Defining words, directives, NEEDS and KERNEL.
    void CompileDefiner();
    void CompileDirective();
    void ReadPasmSection(TZT4Word& word);
    void ExportToSpin(std::int32_t inputs, std::int32_t outputs);
    void NeedsDirective();
    void KernelDirective();
    TSearchHit FindDirectiveFile(const std::string& directive, const std::string& extension);
    void HintHiddenLibraryFile(const TSearchHit& hit);

    // Emit helpers that need this file's lookup and messages.
    void CompileRequired(const std::string& name);            // Require + EmitReference
    void EmitCodeField(const std::string& name);              // Require + code field of Latest
    std::int32_t PopLiteralOr(const std::string& fatalText);  // 0 after a fatal error

    std::string Text;  // the source joined with CR LF after each line, NUL-ended

  private:
    TZT4Word* Search(TZT4File& start, const std::string& name);
    std::int32_t PopControlLiteral();
};

// The kernel assembly file (.pasm): read into kernel words, later assembled into Image.
class TPasmFile : public TProjectFile {
  public:
    using TProjectFile::TProjectFile;

    std::string Image;  // the encoded kernel: assembled longs, 4 bytes each, low byte first

    TZT4Word* Lookup(const std::string& name) override { return FindOwn(name); }
    // Turns the lines into kernel words (markers "'# " and "'= ") and the preamble.
    void Read();
    // Loads the lines from disk again and clears Done.
    void Reload(const std::string& path);
};

}  // namespace zt
