// Literals as Forth source writes them (util/number_text.h: "ab" characters, $hex, %binary,
// decimal integers, floats as IEEE single bit patterns), CHAR and [CHAR], and the string words
// ." S" ,".
#include "compiler/project.h"
#include "util/number_text.h"
#include "util/text.h"

namespace zt {

namespace {

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out.push_back(c);
        if (c == '\'') out.push_back('\'');
    }
    return out + "'";
}

}  // namespace

bool TZT4File::ParseLiteralToken() {
    const std::string& t = Token;
    TNumber number = ReadNumber(t, kForthNumbers);
    LiteralValue = number.Value;
    switch (number.Status) {
        case TNumberStatus::Value:
            return true;
        case TNumberStatus::NotNumber:
            return false;
        case TNumberStatus::BadString:
            ReportWarning(Quoted(t) + " is not a valid string literal.");
            return false;
        case TNumberStatus::BadHex:
            ReportWarning(ShortForMessage(t, kMostTokenShown) +
                          " is not a valid hexadecimal literal.");
            return false;
        case TNumberStatus::BadBinary:
            ReportWarning(ShortForMessage(t, kMostTokenShown) + " is not a valid boolean literal.");
            return false;
        case TNumberStatus::OutOfRange:
            ReportWarning(ShortForMessage(t, kMostTokenShown) +
                          " is out of range for a single-precision float literal.");
            return false;
    }
    return false;
}

// literal -> (LIT16) low16 | (LIT32) low16 high16
void TZT4File::CompileLiteral() {
    auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(LiteralValue));
    auto bits = static_cast<std::uint32_t>(v);
    if (v >= -32768 && v <= 32767) {
        CompileRequired("(LIT16)");
        Project.Emit(static_cast<std::uint16_t>(bits & 0xFFFF), Line);
    } else {
        CompileRequired("(LIT32)");
        Project.Emit(static_cast<std::uint16_t>(bits & 0xFFFF), Line);
        Project.Emit(static_cast<std::uint16_t>(bits >> 16), Line);
    }
}

// ." text" -> (.") counted | S" text" -> (S") counted | ," text" -> counted
void TZT4File::CompileString(const std::string& stringWord, const std::string& text) {
    if (text.empty()) {
        ReportWarning("Empty string was eliminated!");
        return;
    }
    if (text.size() >= 256) {
        ReportError("Strings are limited to 255 characters!");
        return;
    }
    if (stringWord == ".\"")
        CompileRequired("(.\")");
    else if (stringWord == "S\"")
        CompileRequired("(S\")");
    Project.EmitString(text, Line);
}

// CHAR name outside a definition: the code of name's first character on the literal stack
// (5 CHAR A CON16 ...); inside one, a reference to the interpreter's run-time CHAR.
// [CHAR] name inside a definition: that code as a literal.
void TZT4File::CompileChar() {
    std::string word = Token;
    bool bracketed = UpperCase(word) == "[CHAR]";
    if (Compiling && !bracketed) return CompileByName("CHAR");
    if (!NextToken()) return ReportFatal(word + " may not be used at the end of a file!");
    if (!Compiling && bracketed)
        return ReportError(word + " is not valid outside of a colon definition.");
    LiteralValue = static_cast<unsigned char>(Token[0]);
    if (Compiling)
        CompileLiteral();
    else
        Project.PushLiteral(static_cast<std::int32_t>(LiteralValue));
}

}  // namespace zt
