// Directives outside definitions (IMMEDIATE , H, C, ALLOT SPIN <PRIVATE PRIVATE>), SPIN
// export, and the NEEDS and KERNEL directives that bring further files in.
#include <algorithm>

#include "compiler/project.h"
#include "compiler/search_path.h"
#include "compiler/spin_names.h"
#include "util/text.h"

namespace zt {

void TZT4File::CompileDirective() {
    std::string u = UpperCase(Token);
    bool runTimeWord = u == "IMMEDIATE" || u == "," || u == "H," || u == "C," || u == "ALLOT";
    if (Compiling) {
        if (runTimeWord)
            CompileByName(u);
        else
            ReportError(Token + " is not valid inside a colon definition.");
        return;
    }
    if (u == "IMMEDIATE") {
        if (Project.Latest)
            Project.MarkImmediate(*Project.Latest);
        else
            ReportError("IMMEDIATE has no word to mark!");
    } else if (u == ",") {  // n ,   one 32-bit cell
        auto v = static_cast<std::uint32_t>(PopLiteralOr("No constant to store!"));
        Project.Emit(static_cast<std::uint16_t>(v & 0xFFFF), Line);
        Project.Emit(static_cast<std::uint16_t>(v >> 16), Line);
    } else if (u == "H,") {  // n H,   one 16-bit half cell
        auto v = static_cast<std::uint32_t>(PopLiteralOr("No constant to store!"));
        Project.Emit(static_cast<std::uint16_t>(v & 0xFFFF), Line);
        if (v >> 16) ReportWarning("Literal value truncated by H,");
    } else if (u == "C,") {
        ReportError(Token + " is not valid outside of a colon definition.");
    } else if (u == "ALLOT") {  // n ALLOT   n 32-bit cells
        std::int64_t n = PopLiteralOr("No constant for ALLOT!");
        std::int64_t target = Project.Here + 2 * n;
        // Moving outside the image would wrap onto earlier code or past the arrays.
        if (target < 1 || target > TZT4Project::kImageWords)
            ReportFatal("ALLOT of " + std::to_string(n) + " cells moves outside the image!");
        else
            Project.Here = static_cast<std::int32_t>(target);
    } else if (u == "SPIN") {  // inputs outputs SPIN
        std::int32_t outputs = PopLiteralOr("No output parameter specified for SPIN!");
        std::int32_t inputs = PopLiteralOr("No input parameter specified for SPIN!");
        ExportToSpin(inputs, outputs);
    } else {
        PrivateMode = u == "<PRIVATE";
    }
}

void TZT4File::ExportToSpin(std::int32_t inputs, std::int32_t outputs) {
    TZT4Word* w = Project.Latest;
    if (!w) {
        ReportError("SPIN has no word to export!");
        return;
    }
    CheckSpinExport(*this, *w, inputs, outputs);
    Project.SpinWords.push_back(w);
    Project.MarkUsed(*w);
    w->SpinExported = true;
    w->SpinInputs = inputs;
    w->SpinOutputs = outputs;
    // One located warning per name, however many of its characters Spin refuses.
    std::string name = UpperCase(w->Name);
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; };
    auto letterOrDigit = [&](char c) { return letter(c) || (c >= '0' && c <= '9'); };
    if (name.empty() || !letter(name[0]))
        ReportWarning("Word definition is not valid for SPIN - must start with _ or A to Z.");
    else if (!std::all_of(name.begin() + 1, name.end(), letterOrDigit))
        ReportWarning("Word definition is not valid for SPIN - can only have _, A to Z or 0 to 9.");
}

// The file named by the next token + `extension`, for NEEDS and KERNEL; an empty Path (with
// the located fatal error reported) when the name is missing or no file exists.
TSearchHit TZT4File::FindDirectiveFile(const std::string& directive, const std::string& extension) {
    std::string name;
    if (NextToken())
        name = Token;
    else
        ReportFatal(directive + " filename is missing!");
    TSearchHit hit = FindOnSearchPathAndHidden(name + extension, Project.InputPath,
                                               Project.SearchFolders, Project.Folders);
    if (hit.Path.empty()) ReportFatal(directive + " file \"" + name + "\" does not exist!");
    return hit;
}

// A program's file named like a library file takes its place for every NEEDS of that name,
// and the only other sign is a list of words "not defined": said once, where it is loaded.
void TZT4File::HintHiddenLibraryFile(const TSearchHit& hit) {
    if (hit.HiddenLibraryFile.empty() || Project.LoadedFile(hit.Path)) return;
    ReportHint("NEEDS " + Token + " loads " + Project.DisplayPath(hit.Path) +
                   " in place of the library file " + Project.DisplayPath(hit.HiddenLibraryFile) +
                   ".",
               Line);
}

// NEEDS name   (name.zt4 on the search path, compiled now unless loaded before)
void TZT4File::NeedsDirective() {
    TSearchHit hit = FindDirectiveFile("NEEDS", ".zt4");
    if (hit.Path.empty()) return;
    for (TZT4File* f : Needs)
        if (f->Path == hit.Path) return;
    HintHiddenLibraryFile(hit);
    TZT4File* needed = Project.LoadSourceFile(hit.Path);
    if (!needed)
        return ReportFatal("NEEDS files are nested more than " +
                           std::to_string(TZT4Project::kMaxNestedFiles) + " deep!");
    Needs.push_back(needed);
}

// KERNEL name   (name.pasm on the search path)
void TZT4File::KernelDirective() {
    std::string path = FindDirectiveFile("KERNEL", ".pasm").Path;
    if (!path.empty()) Project.LoadKernel(path);
}

}  // namespace zt
