// The public methods of the Spin object: starting and stopping the kernel's cog, the selected
// stack methods, one method per word exported with SPIN, and the helpers they share.
#include <algorithm>

#include "compiler/spin_writer.h"

namespace zt {

namespace {

bool Selected(const TZT4Project& project, const std::string& name) {
    const auto& names = project.SpinInterface;
    return std::find(names.begin(), names.end(), name) != names.end();
}

void AppendStart(const TZT4Project& project, std::vector<std::string>& lines) {
    // RSP0 and ASP0 point at their own stacks, so each gets the size chosen for it.
    lines.insert(lines.end(),
                 {"PUB Start(emit, key) : okay", "  Stop", "  FirstWord := 0",
                  "  CodeBase  := @Forth", "  PSP0 := @ParStack[-1]", "  RSP0 := @RetStack",
                  "  ASP0 := @AuxStack", "  Base := 10", "  PutC := emit", "  GetC := key"});
    if (project.TibSize > 0) lines.push_back("  TIB  := @TIBSpace");
    lines.insert(lines.end(),
                 {"  TIBSize := kTIBSize", "  okay := Cog := CogNew(@Kernel, @FirstWord) + 1", "",
                  "PUB Stop", "  if Cog", "    CogStop(Cog~ - 1)", ""});
}

struct TStackMethod {
    const char* Name;
    const char* Pointer;  // the stack pointer variable it moves
    const char* Stack;    // as named in the comment
    bool IsPush;
};

constexpr TStackMethod kStackMethods[] = {
    {"Push", "PSP0", "parameter", true},  {"Pop", "PSP0", "parameter", false},
    {"APush", "ASP0", "algorithm", true}, {"APop", "ASP0", "algorithm", false},
    {"RPush", "RSP0", "return", true},    {"RPop", "RSP0", "return", false},
};

void AppendStackMethod(const TStackMethod& m, std::vector<std::string>& lines) {
    std::string name = m.Name, sp = m.Pointer, stack = m.Stack;
    if (m.IsPush)
        lines.insert(
            lines.end(),
            {"PUB " + name + "(val)  ' Push a single value to the " + stack + " stack",
             "  repeat while FirstWord", "  " + sp + " += 4", "  long[" + sp + "] := Val", ""});
    else
        lines.insert(
            lines.end(),
            {"PUB " + name + " : val  ' Pop a single value from the " + stack + " stack",
             "  repeat while FirstWord", "  val := long[" + sp + "]", "  " + sp + " -= 4", ""});
}

// PUB Name(P1,..,Pn) : val  - or the comment for several results. The result takes a name of
// its own: RESULT is a reserved word of Spin, which the Spin tool refuses as a result name.
std::string MethodHead(const TZT4Word& w) {
    std::string head = "PUB " + w.Name;
    if (w.SpinInputs > 0) {
        head += "(P1";
        for (std::int32_t k = 2; k <= w.SpinInputs; ++k) head += ",P" + std::to_string(k);
        head += ")";
    }
    if (w.SpinOutputs == 1)
        head += " : val";
    else if (w.SpinOutputs > 1)
        head += "  ' " + std::to_string(w.SpinOutputs) + " return values on parameter stack";
    return head;
}

void AppendExportedWord(const TZT4Word& w, std::vector<std::string>& lines) {
    lines.push_back(MethodHead(w));
    if (w.SpinInputs < 1)
        lines.push_back("  repeat while FirstWord");
    else
        lines.push_back("  PushAll(" + std::to_string(w.SpinInputs) + ", @P1)");
    lines.push_back("  FirstWord := @_" + w.Name);
    if (w.SpinOutputs == 1) lines.push_back("  val := Pop");
    lines.push_back("");
}

}  // namespace

void AppendSpinMethods(const TZT4Project& project, std::vector<std::string>& lines) {
    AppendStart(project, lines);
    for (const TStackMethod& m : kStackMethods)
        if (Selected(project, m.Name)) AppendStackMethod(m, lines);
    for (const TZT4Word* w : project.SpinWords) AppendExportedWord(*w, lines);
    lines.insert(lines.end(), {"PUB FirstWordPtr : Ptr", "  Ptr := @FirstWord", ""});
    if (Selected(project, "WaitForIdle"))
        lines.insert(lines.end(), {"PUB WaitForIdle", "  repeat while FirstWord", ""});
    lines.insert(lines.end(),
                 {"PRI PushAll(ctr, ptr)", "  repeat while FirstWord",
                  "  LongMove(@ParStack, ptr, ctr)", "  PSP0 := @ParStack[ctr-1]", ""});
}

}  // namespace zt
