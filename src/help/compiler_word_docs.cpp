// The words the compiler handles itself, described for their help pages. Every member of the
// four keyword tables has an entry here; the help generator's test holds the two together.
#include <map>

#include "compiler/keywords.h"
#include "help/word_docs.h"

namespace zt {

namespace {

// Pairs a keyword's stack comment with its help text; both point at string literals, which live
// for the whole program, so the static table below never owns or frees them.
struct TKeywordText {
    // Written in the same "( before -- after )" form the library sources use, with a second "( R:
    // ... )" group where the return stack changes, as for LEAVE, so compiler words read like
    // library words on their pages.
    const char* StackEffect;
    // One sentence or two of plain text; WordPage and WordRows HTML-escape it, so quotes,
    // backslashes and angle brackets may appear as they are.
    const char* Description;
};

// Built on the first call and kept for the program's life; the language runs the initialisation of
// a local static once, even when several threads call at the same time.
const std::map<std::string, TKeywordText, std::less<>>& KeywordTexts() {
    // The transparent comparator std::less<> lets keys be found by string_view or char pointer
    // without building a std::string. Letter keys are upper case, like the names the library
    // readers produce, so TWordDocIndex::Find, which upper-cases the word it is given, matches
    // them.
    static const std::map<std::string, TKeywordText, std::less<>> texts = {
        {".\"",
         {"( -- )", "Compile a string up to the next double quote; running it types the string."}},
        {",\"", {"( -- )", "Lay down the string up to the next double quote as a counted string."}},
        {"S\"",
         {"( -- a u )",
          "Compile a string up to the next double quote; running it pushes its address and "
          "length."}},
        {"(", {"( -- )", "Comment up to the next closing parenthesis; stack comments use it."}},
        {".(", {"( -- )", "A comment up to the next closing parenthesis, like (."}},
        {"\\", {"( -- )", "Comment up to the end of the line."}},
        {":", {"( -- )", "Start a colon definition named by the next word; ; ends it."}},
        {"CORE:", {"( -- )", "Define a kernel word in assembly, up to the line with ; alone."}},
        {"CON16",
         {"( n -- )",
          "Define a 16-bit constant named by the next word; it pushes n zero-extended."}},
        {"CON32", {"( x -- )", "Define a 32-bit constant named by the next word."}},
        {"CONSTANT",
         {"( x -- )", "Define a 32-bit constant named by the next word, as CON32 does."}},
        {"VARIABLE", {"( -- )", "Define a 32-bit variable named by the next word, as VAR32 does."}},
        {"VAR16",
         {"( -- )",
          "Define a 16-bit variable named by the next word; it pushes its address; NAME@ and NAME! "
          "fetch and store."}},
        {"VAR32",
         {"( -- )",
          "Define a 32-bit variable named by the next word; it pushes its address; NAME@ and NAME! "
          "fetch and store."}},
        {"USER16",
         {"( offset -- )",
          "Define a field of the kernel's variable block at a byte offset; it pushes the field's "
          "address."}},
        {"CREATE",
         {"( -- )",
          "Define a word that pushes the address of the data laid down after it (ALLOT, comma "
          "words)."}},
        {"PASM:",
         {"( -- )",
          "Define a word in cog assembly, loaded as an overlay after the kernel when it runs; ; "
          "alone ends it."}},
        {";", {"( -- )", "End a colon definition (or an assembly section)."}},
        {"[']", {"( -- xt )", "Compile the word code of the next word as a literal."}},
        {"CHAR",
         {"( -- c )",
          "Outside a definition: the code of the next word's first character, for a constant; "
          "inside one it calls the interpreter's CHAR."}},
        {"[CHAR]",
         {"( -- c )", "Compile the code of the next word's first character as a literal."}},
        {"RECURSE", {"( -- )", "Compile a call of the word being defined, for recursion."}},
        {"IMMEDIATE",
         {"( -- )", "Mark the newest word as immediate for the interactive interpreter."}},
        {",", {"( x -- )", "Outside a definition: lay down x as a 32-bit cell in the image."}},
        {"C,", {"( c -- )", "Outside a definition: lay down a byte in the image."}},
        {"ALLOT",
         {"( n -- )", "Outside a definition: reserve n cells (4 bytes each) in the image."}},
        {"H,", {"( x -- )", "Outside a definition: lay down the low 16 bits of x in the image."}},
        {"SPIN",
         {"( inputs outputs -- )",
          "Export the newest word to the generated Spin object with that many inputs and "
          "outputs."}},
        {"<PRIVATE",
         {"( -- )",
          "Words defined from here on get no header: they cannot be found by the interpreter."}},
        {"PRIVATE>", {"( -- )", "End the private words begun by <PRIVATE."}},
        {"IF",
         {"( flag -- )",
          "Run the following words only when flag is not 0; ELSE or THEN ends them."}},
        {"ELSE", {"( -- )", "Begin the words run when the flag of IF was 0."}},
        {"THEN", {"( -- )", "End an IF or IF ... ELSE structure."}},
        {"BEGIN",
         {"( -- )", "Mark the start of a loop closed by UNTIL, AGAIN or WHILE ... REPEAT."}},
        {"WHILE", {"( flag -- )", "Leave the BEGIN loop when flag is 0."}},
        {"REPEAT", {"( -- )", "Branch back to BEGIN; WHILE leaves to here."}},
        {"AGAIN", {"( -- )", "Branch back to BEGIN for ever."}},
        {"UNTIL", {"( flag -- )", "Branch back to BEGIN while flag is 0."}},
        {"DO",
         {"( limit start -- )", "Start a counted loop; the index runs from start up to limit-1."}},
        {"?DO",
         {"( limit start -- )",
          "Start a counted loop like DO, but skip it entirely when start equals limit."}},
        {"LEAVE",
         {"( -- ) ( R: limit index -- )",
          "Leave the innermost DO loop at once, going on after its LOOP or +LOOP."}},
        {"LOOP", {"( -- )", "Add 1 to the index and loop until it reaches the limit."}},
        {"+LOOP",
         {"( n -- )", "Add n to the index and loop until it crosses from limit-1 to limit."}},
        {"NEEDS",
         {"( -- )",
          "Compile the library named by the next word once, searching the search folders."}},
        {"KERNEL", {"( -- )", "Name the kernel file the program runs on, such as KERNEL Kernel."}},
    };
    // Returning a reference avoids copying the table, and the reference stays valid because the
    // map is static.
    return texts;
}

}  // namespace

// Entries come out in the map's key order, which is the byte order of the names and not the order
// of the table above: "(" (0x28) comes before "+LOOP" (0x2B) and "," (0x2C), and "\\" (0x5C)
// follows "[']" (0x5B), so it comes last.
std::vector<TWordDoc> CompilerWordDocs() {
    // Built afresh on each call, so callers may change the returned copies without touching the
    // table.
    std::vector<TWordDoc> docs;
    // Source is left empty, so SourceName in word_pages.cpp shows these docs under "Compiler", and
    // the Kind "compiler" becomes "compiler word" on the word page.
    for (const auto& [name, text] : KeywordTexts())
        docs.push_back({name, text.StackEffect, text.Description, "", "compiler"});
    // ReadLibraryWordDocs puts these docs first, ahead of kernel and library words.
    return docs;
}

}  // namespace zt
