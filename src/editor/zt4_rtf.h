// The Forth colourer: tokenises a .zt4 text as the compiler scans it, colours keywords, names,
// numbers, strings and comments, colours CORE:/PASM: bodies as assembly, and learns the words
// the text defines so that unknown words stand out.
#pragma once

#include <cstdint>
#include <string>

#include "editor/rtf_syntax.h"
#include "editor/word_list.h"

namespace zt {

class TztZT4RTF : public TztRTFSyntax {
  public:
    enum class TKind : std::uint8_t {
        Comment,
        Control,
        End,
        Number,
        Blank,
        String,
        Known,
        Unrecognised,
        Defining,
        Directive,
        Name,
        Instruction,
        Register,
    };

    TztZT4RTF();

    void SetLine(std::string_view text, int firstLine) override;
    void Next() override;
    int GetTokenClass() const override;
    std::uint8_t GetTokenStyle() const override;
    void ResetWords() override;

    TKind Kind() const { return kind_; }
    // Whether runs of a colour class hold comments or strings (text, not words).
    static bool IsTextClass(int colourClass);
    // The line the cursor is on, counted from the first line given to SetLine.
    int Line() const { return line_; }

    // What the colourer has learned; kept from pass to pass until ResetWords.
    TWordList KnownWords;
    TWordList PrivateWords;
    TWordList SeenIncludes;
    bool Private() const { return private_; }
    const std::string& LastName() const { return lastName_; }

  private:
    enum class TState : std::uint8_t {
        Normal,
        Name,
        IncludeZt4,
        IncludePasm,
        String,
        Comment,
        HeaderName,
        HeaderRest,
        AsmBody,
    };

    TState state_ = TState::Normal;
    TKind kind_ = TKind::End;
    int line_ = 1;
    bool private_ = false;
    bool inColon_ = false;
    bool nameAfterColon_ = false;  // the name state was entered by ":"
    std::string lastName_;
    std::string word_;  // the word at the cursor, upper case
    std::size_t wordLength_ = 0;

    void TakeWord(bool cutAtComma = false);
    bool LineBreakOrBlank();
    void RestOfLineComment();
    void DefineName();
    void IncludeName(const char* extension);
    void DataStringAgainstText();

    void NextNormal();
    void NextName();
    void NextInclude(const char* extension);
    void NextQuoted(TKind kind, char closing);
    bool HeaderBreak();
    void NextHeaderName();
    void NextHeaderRest();
    void NextAsmBody();
    void PassWord(TKind kind) {
        cursor_ += wordLength_;
        kind_ = kind;
    }
};

}  // namespace zt
