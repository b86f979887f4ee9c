// The defining words: each reads a name, enters a new word with its header and lays
// down its code field and data; CORE: and PASM: also read their assembly section.
#include "compiler/project.h"
#include "util/text.h"

namespace zt {

std::int32_t TZT4File::PopLiteralOr(const std::string& fatalText) {
    if (Project.LiteralStack.empty()) {
        ReportFatal(fatalText);
        return 0;
    }
    return Project.PopLiteral();
}

namespace {
TWordKind KindOfDefiner(const std::string& u) {
    if (u == ":") return wkColon;
    if (u == "CORE:") return wkCore;
    if (u == "CON16") return wkCon16;
    if (u == "CON32" || u == "CONSTANT") return wkCon32;
    if (u == "VAR16") return wkVar16;
    if (u == "VAR32" || u == "VARIABLE") return wkVar32;
    if (u == "USER16") return wkUser16;
    if (u == "CREATE") return wkCreate;
    return wkPasm;
}
}  // namespace

// <definer> name   (inside a definition: a reference to the run-time word of that name)
void TZT4File::CompileDefiner() {
    std::string u = UpperCase(Token);
    if (Compiling) {
        CompileRequired(u);
        return;
    }
    if (!NextToken()) {
        ReportFatal(u + " may not be used at the end of a file!");
        return;
    }
    auto created = std::make_unique<TZT4Word>(Token);
    TZT4Word& word = *created;
    word.Private = PrivateMode;
    word.DefLine = Line;
    Project.Messages.NewWord(u + " " + Token + " " + std::to_string(Project.LiteralStack.size()));
    word.Kind = KindOfDefiner(u);
    if (word.Kind == wkColon) Compiling = true;

    if (word.Kind == wkCore) {
        if (!Project.Kernel) {
            // No kernel name space to join: the section is read past and nothing is defined.
            ReportFatal("CORE: word " + word.Name + " needs a KERNEL file loaded before it!");
            ReadPasmSection(word);
            Line += static_cast<std::int32_t>(word.PasmLines.size());
            return;
        }
        Project.Kernel->AddWord(std::move(created), this, Line);
    } else {
        AddWord(std::move(created), this, Line);
    }

    switch (word.Kind) {
        case wkColon:
            EmitCodeField("ENTER");
            break;
        case wkCon16: {  // n CON16 name
            EmitCodeField("(CON16)");
            auto v = static_cast<std::uint32_t>(PopLiteralOr("Need a literal constant for CON16!"));
            Project.Emit(static_cast<std::uint16_t>(v & 0xFFFF), Line);
            break;
        }
        case wkCon32: {  // n CON32 name, n CONSTANT name
            EmitCodeField("(CON32)");
            auto v =
                static_cast<std::uint32_t>(PopLiteralOr("Need a literal constant for " + u + "!"));
            Project.Emit(static_cast<std::uint16_t>(v & 0xFFFF), Line);
            Project.Emit(static_cast<std::uint16_t>(v >> 16), Line);
            break;
        }
        case wkVar16:
            EmitCodeField("(VAR)");
            Project.Emit(0, Line);
            break;
        case wkVar32:
            EmitCodeField("(VAR)");
            Project.Emit(0, Line);
            Project.Emit(0, Line);
            break;
        case wkUser16: {  // offset USER16 name
            EmitCodeField("(USER)");
            auto v = static_cast<std::uint32_t>(PopLiteralOr("Need an offset for USER variables!"));
            Project.Emit(static_cast<std::uint16_t>(v & 0xFFFF), Line);
            break;
        }
        case wkCreate:
            EmitCodeField("(VAR)");
            break;
        case wkCore:
            Project.EmitOwnCode(word, Line);
            ReadPasmSection(word);
            Line += static_cast<std::int32_t>(word.PasmLines.size());
            break;
        default: {  // PASM: code field, length in longs (later), two longs per section line
            EmitCodeField("(PASM)");
            Project.Emit(0, Line);
            ReadPasmSection(word);
            Line += static_cast<std::int32_t>(word.PasmLines.size());
            for (std::size_t i = 0; i < word.PasmLines.size(); ++i) {
                Project.EmitLong(0, Line);
                Project.EmitLong(0, Line);
            }
        }
    }
}

// assembly lines up to a line whose first character is ";" (not kept)
void TZT4File::ReadPasmSection(TZT4Word& word) {
    word.PasmLines.clear();
    word.PasmLines.push_back("'= " + word.Name);
    while (true) {
        if (!NextLine()) {
            ReportFatal("Unexpected end of file in PASM section!");
            return;
        }
        if (Token[0] == ';') return;
        word.PasmLines.push_back(Token);
    }
}

}  // namespace zt
