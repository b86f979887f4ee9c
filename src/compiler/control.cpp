// Control structures: branch words with relative offsets. The literal stack holds the indexes
// of open offsets and loop starts, the control stack the kind of each open structure.
// An offset word at index A targeting index T holds (T - A) x 2, a signed byte distance.
// Counted loops keep only their limit and index on the return stack; the ways out of a loop
// (LEAVE, and ?DO with equal bounds) are forward jumps that LOOP or +LOOP fills in, so the
// layouts below are made of the kernel's ordinary words:
//   DO     2>R body (LOOP) off->body                            (+LOOP alike)
//   ?DO    OVER OVER = (IF) off->2>R 2DROP (JMP) off->exit 2>R body (LOOP) off->body
//   LEAVE  UNLOOP (JMP) off->exit        exit: the word after the loop's own offset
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

// The body of a counted loop starts here: DO, and ?DO after its test. The loop's list of
// exits is opened before.
void TZT4File::OpenLoop() {
    CompileRequired("2>R");
    MarkBackward();
    Project.PushControl(ckDo);
}

// (JMP) off->the end of the innermost loop, filled in when the loop closes.
void TZT4File::JumpToLoopExit() {
    CompileRequired("(JMP)");
    Project.LoopExits.back().push_back(Project.Here);
    Project.Emit(0, Line);
}

// ?DO: with equal bounds drop them and jump past the loop, else enter it as DO does.
void TZT4File::CompileQuestionDo() {
    Project.LoopExits.emplace_back();
    for (const char* name : {"OVER", "OVER", "=", "(IF)"}) CompileRequired(name);
    MarkForward();
    CompileRequired("2DROP");
    JumpToLoopExit();
    ResolveForward();
    OpenLoop();
}

// LOOP / +LOOP: (LOOP) off->body; the loop's exits land after the offset.
void TZT4File::CloseLoop(const std::string& loopWord) {
    CompileRequired(loopWord);
    ResolveBackward();
    if (Project.LoopExits.empty()) return;
    for (std::int32_t a : Project.LoopExits.back())
        Project.Memory[a] = static_cast<std::uint16_t>((Project.Here - a) * 2);
    Project.LoopExits.pop_back();
}

// IF ELSE THEN BEGIN AGAIN UNTIL WHILE REPEAT DO ?DO LOOP +LOOP LEAVE; the kind check comes
// last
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
        check({ckBegin, ckWhile}, "AGAIN with no matching BEGIN.");
    } else if (u == "UNTIL") {  // (IF) off->BEGIN
        CompileRequired("(IF)");
        ResolveBackward();
        check({ckBegin, ckWhile}, "UNTIL with no matching BEGIN.");
    } else if (u == "WHILE") {
        // (IF) off->after the loop: an IF's offset kept under the BEGIN, so a loop may have
        // several WHILEs, and those REPEAT does not resolve are closed by ELSE or THEN.
        CompileRequired("(IF)");
        MarkForward();
        if (check({ckBegin, ckWhile}, "WHILE with no matching BEGIN.")) {
            SwapTop();
            Project.PushControl(ckIf);
            Project.PushControl(ckWhile);
        }
    } else if (u == "REPEAT") {  // (JMP) off->BEGIN, resolve the newest WHILE's offset here
        CompileRequired("(JMP)");
        ResolveBackward();
        ResolveForward();
        if (check({ckWhile}, "REPEAT with no matching WHILE.")) Project.PopControl();
    } else if (u == "DO") {
        Project.LoopExits.emplace_back();
        OpenLoop();
    } else if (u == "?DO") {
        CompileQuestionDo();
    } else if (u == "LEAVE") {  // UNLOOP (JMP) off->after the loop
        if (Project.LoopExits.empty()) return ReportError("LEAVE with no matching DO.");
        CompileRequired("UNLOOP");
        JumpToLoopExit();
    } else {  // LOOP / +LOOP
        CloseLoop(u == "LOOP" ? "(LOOP)" : "(+LOOP)");
        check({ckDo}, "LOOP with no matching DO.");
    }
}

}  // namespace zt
