// The token loop of one Forth file: each token goes to the first handler that owns it -
// text words and comments, definers, directives, control words, NEEDS/KERNEL, then the
// dictionary (inside a definition) or the literal stack (outside).
#include "compiler/keywords.h"
#include "compiler/project.h"
#include "util/text.h"

namespace zt {

void TZT4File::Compile() {
    if (Done) return;
    Text.clear();
    for (const auto& line : Source) {
        Text += line;
        Text += "\r\n";
    }
    Text.push_back('\0');
    Cursor = 0;
    while (NextToken()) {
        std::string u = UpperCase(Token);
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
    if (!Project.LiteralStack.empty()) ReportError("Excess literal items on stack at end of file!");
    Text.clear();
    Text.shrink_to_fit();
    Done = true;
}

}  // namespace zt
