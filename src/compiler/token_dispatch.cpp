// The token loop of one Forth file: each token goes to the first handler that owns it -
// text words and comments, definers, directives, control words, NEEDS/KERNEL, then the
// dictionary (inside a definition) or the literal stack (outside).
#include <algorithm>

#include "compiler/keywords.h"
#include "compiler/project.h"
#include "util/text.h"

namespace zt {

// The lines joined with CR LF after each, NUL-ended. A NUL inside a line (a damaged file)
// would end the text there: it is read as a blank, as the editor shows it, with a warning.
void TZT4File::BuildText() {
    Text.clear();
    for (std::size_t i = 0; i < Source.size(); ++i) {
        std::size_t start = Text.size();
        Text += Source[i];
        Text += "\r\n";
        if (Source[i].find('\0') == std::string::npos) continue;
        std::replace(Text.begin() + static_cast<std::ptrdiff_t>(start), Text.end(), '\0', ' ');
        Line = static_cast<std::int32_t>(i);
        ReportWarning("A NUL byte is read as a blank!");
    }
    Line = 0;
    Text.push_back('\0');
}

// A colon definition still open at the end of the file (its ; lost or commented away).
void TZT4File::HintOpenDefinition() {
    auto open = std::find_if(OwnWords.rbegin(), OwnWords.rend(),
                             [](const auto& w) { return w->Kind == wkColon; });
    if (open == OwnWords.rend()) return;
    ReportHint("The definition of " + (*open)->Name + " is not closed by ; at the end of the file.",
               (*open)->DefLine);
}

// One token of the file, `u` upper-cased.
void TZT4File::CompileToken(const std::string& u) {
    if (u == "\\" || u == "(" || u == ".(") {
        SkipComment();
    } else if (IsTextWord(u)) {
        if (auto text = ReadQuoted()) CompileString(u, *text);
    } else if (IsDefiningWord(u)) {
        CompileDefiner();
    } else if (u == ";") {
        CompileSemicolon();
    } else if (u == "[']") {
        CompileTick();
    } else if (u == "RECURSE") {
        CompileRecurse();
    } else if (u == "CHAR" || u == "[CHAR]") {
        CompileChar();
    } else if (IsCompilerWord(u)) {
        CompileDirective();
    } else if (IsControlWord(u)) {
        CompileControl();
    } else if (u == "NEEDS") {
        NeedsDirective();
    } else if (u == "KERNEL") {
        KernelDirective();
    } else if (Compiling) {
        CompileBodyToken();
    } else if (ParseLiteralToken()) {
        Project.PushLiteral(
            static_cast<std::int32_t>(static_cast<std::uint32_t>(LiteralValue)));
    } else {
        ReportWarning(Token + " is not defined outside of a colon definition!");
    }
}

void TZT4File::Compile() {
    if (Done) return;
    BuildText();
    Cursor = 0;
    while (NextToken()) {
        try {
            CompileToken(UpperCase(Token));
        } catch (const TZT4LocatedError&) {
            throw;  // located in the file where the limit was reached (a NEEDS file)
        } catch (const TZT4Error& e) {
            throw TZT4LocatedError(Located(e.what(), Line, DisplayPath()));
        }
    }
    if (!Project.LiteralStack.empty()) ReportError("Excess literal items on stack at end of file!");
    if (Compiling) HintOpenDefinition();
    Text.clear();
    Text.shrink_to_fit();
    Done = true;
}

}  // namespace zt
