// The documentation of library words as their sources carry it: one defining line per word with
// the name, a stack comment and a one-line description (the form lib/README.md describes).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zt {

struct TWordDoc {
    std::string Name;         // as defined, upper case
    std::string StackEffect;  // "( x -- x x )", with a "( R: ... )" or "( A: ... )" part when given
    std::string Description;
    std::string Source;  // where it is defined: a library name such as "Lib\Core.zt4"
    std::string Kind;    // the definer (":", "CON16" ...), "kernel" or "compiler"
};

// The documented words of a Forth library file's text, in file order: those whose defining
// line has a stack comment and a "\ description".
std::vector<TWordDoc> ReadForthWordDocs(const std::string& text, const std::string& source);
// The word one Forth line defines, with the stack comment after its name and the description
// when one follows; none when the line defines no word or has no stack comment there.
std::optional<TWordDoc> ReadForthDefinitionLine(const std::string& line, const std::string& source);
// The documented words of the kernel file's text: its "'= NAME" and "'# NAME" marker lines.
std::vector<TWordDoc> ReadKernelWordDocs(const std::string& text, const std::string& source);
// The words the compiler handles itself (its keyword tables), each with its description.
std::vector<TWordDoc> CompilerWordDocs();

}  // namespace zt
