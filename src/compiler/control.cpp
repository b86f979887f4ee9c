// Control structures: branch words with relative offsets. The literal stack holds the indexes
// of open offsets and loop starts, the control stack the kind of each open structure.
// An offset word at index A targeting index T holds (T - A) x 2, a signed byte distance.
#include "compiler/project.h"
#include "util/text.h"

namespace zt {

// Pops an offset index; an empty stack or a value that is no image index (a user literal
// taken by mistake) is out of sequence, and 0 is used (memory word 0 is never output).
std::int32_t TZT4File::PopControlLiteral() {
    if (Project.LiteralStack.empty()) {
        ReportFatal("Control word out of sequence!");
        return 0;
    }
    std::int32_t a = Project.PopLiteral();
    if (a < 0 || a >= TZT4Project::kImageWords) {
        ReportFatal("Control word out of sequence!");
        return 0;
    }
    return a;
}

void TZT4File::MarkForward() {
    Project.PushLiteral(Project.Here);
    Project.Emit(0, Line);
}

void TZT4File::ResolveForward() {
    std::int32_t a = PopControlLiteral();
    Project.Memory[a] = static_cast<std::uint16_t>((Project.Here - a) * 2);
}

void TZT4File::MarkBackward() {
    Project.PushLiteral(Project.Here);
}

void TZT4File::ResolveBackward() {
    std::int32_t a = PopControlLiteral();
    Project.Emit(static_cast<std::uint16_t>((a - Project.Here) * 2), Line);
}

void TZT4File::SwapTop() {
    std::int32_t x = PopControlLiteral();
    std::int32_t y = PopControlLiteral();
    Project.PushLiteral(x);
    Project.PushLiteral(y);
}

// IF ELSE THEN BEGIN AGAIN UNTIL WHILE REPEAT DO LOOP +LOOP; the kind check comes last
void TZT4File::CompileControl() {
    if (!Compiling) {
        ReportError(Token + " is not valid outside of a colon definition.");
        return;
    }
    std::string u = UpperCase(Token);
    auto check = [&](std::initializer_list<std::uint8_t> expected, const char* message) {
        std::uint8_t k = Project.PopControl();
        for (auto e : expected)
            if (k == e) return true;
        ReportError(message);
        return false;
    };
    if (u == "IF") {  // (IF) off->after
        CompileRequired("(IF)");
        MarkForward();
        Project.PushControl(ckIf);
    } else if (u == "ELSE") {  // (JMP) off->after-THEN, resolve IF's offset here
        CompileRequired("(JMP)");
        MarkForward();
        SwapTop();
        ResolveForward();
        if (check({ckIf}, "ELSE with no matching IF.")) Project.PushControl(ckElse);
    } else if (u == "THEN") {
        ResolveForward();
        check({ckIf, ckElse}, "THEN with no matching IF or ELSE.");
    } else if (u == "BEGIN") {
        MarkBackward();
        Project.PushControl(ckBegin);
    } else if (u == "AGAIN") {  // (JMP) off->BEGIN
        CompileRequired("(JMP)");
        ResolveBackward();
        check({ckBegin}, "AGAIN with no matching BEGIN.");
    } else if (u == "UNTIL") {  // (IF) off->BEGIN
        CompileRequired("(IF)");
        ResolveBackward();
        check({ckBegin}, "UNTIL with no matching BEGIN.");
    } else if (u == "WHILE") {  // (IF) off->after-REPEAT
        CompileRequired("(IF)");
        MarkForward();
        if (check({ckBegin}, "WHILE with no matching BEGIN.")) Project.PushControl(ckWhile);
    } else if (u == "REPEAT") {  // (JMP) off->BEGIN, resolve WHILE's offset here
        CompileRequired("(JMP)");
        SwapTop();
        ResolveBackward();
        ResolveForward();
        check({ckWhile}, "REPEAT with no matching WHILE.");
    } else if (u == "DO") {  // 2>R, loop body starts here
        CompileRequired("2>R");
        MarkBackward();
        Project.PushControl(ckDo);
    } else {  // LOOP / +LOOP: (LOOP) off->body
        CompileRequired(u == "LOOP" ? "(LOOP)" : "(+LOOP)");
        ResolveBackward();
        check({ckDo}, "LOOP with no matching DO.");
    }
}

}  // namespace zt
