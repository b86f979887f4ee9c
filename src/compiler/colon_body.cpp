// Colon bodies: word references, the @ and ! suffix forms, ['], RECURSE and the ; that ends a
// body.
#include "compiler/project.h"
#include "util/text.h"

namespace zt {

// Compiles the tokens of a colon body into the project image. A known word becomes a reference. A
// name ending in @ or ! becomes a fetch or a store, chosen by the base word's kind. Anything else
// must parse as a literal, or it draws a not-defined warning. ['] and RECURSE emit references to a
// named word or to Latest, and ; emits ;; , leaves compile mode and checks the popped control
// entry for an unclosed structure. Helper words come through Require, and when it returns null the
// caller emits nothing for that word.
void TZT4File::CompileRequired(const std::string& name) {
    if (TZT4Word* w = Require(name)) Project.EmitReference(*w, Line);
}

// code field of Latest -> the routine of `name` (tag mtCodeField, holds its Index)
void TZT4File::EmitCodeField(const std::string& name) {
    // A missing routine stops here, before either the reference or the tagged word is emitted.
    TZT4Word* w = Require(name);
    if (!w) return;
    // The reference from Latest is recorded only while a word is being defined. The tagged word
    // holds the routine's Index narrowed to 16 bits.
    if (Project.Latest) Project.AddReference(*Project.Latest, *w);
    Project.EmitTagged(mtCodeField, static_cast<std::uint16_t>(w->Index), Line);
}

void TZT4File::CompileByName(const std::string& name) {
    if (TZT4Word* w = Lookup(name))
        Project.EmitReference(*w, Line);
    else
        ReportWarning(ShortForMessage(name, kMostTokenShown) + " is not defined!");
}

// word | name@ | name! | literal
void TZT4File::CompileBodyToken() {
    // A whole-token match is tried before the suffix forms, so a word whose own name ends in @ or
    // ! is referenced directly.
    if (TZT4Word* w = Lookup(Token)) {
        Project.EmitReference(*w, Line);
        return;
    }
    // Token must be non-empty here, since its last character is read.
    char last = Token.back();
    if (last == '@' || last == '!') {
        // The base is the token less its last character, e.g. COUNT@ looks up COUNT. A missing
        // base is a warning, not an error.
        TZT4Word* base = Lookup(Token.substr(0, Token.size() - 1));
        if (!base)
            ReportWarning(ShortForMessage(Token, kMostTokenShown) + " is not defined!");
        else if (last == '@')
            CompileFetch(*base);
        else
            CompileStore(*base);
        return;
    }
    if (ParseLiteralToken())
        CompileLiteral();
    else
        ReportWarning(ShortForMessage(Token, kMostTokenShown) + " is not defined!");
}

// X@ : ( -- value ) by X's kind
void TZT4File::CompileFetch(TZT4Word& base) {
    // Constants yield their value by a plain reference. 16-bit and user variables add H@, 32-bit
    // variables add @, and any other kind is an error.
    switch (base.Kind) {
        case wkCon16:
        case wkCon32:
            Project.EmitReference(base, Line);
            break;
        case wkVar16:
        case wkUser16:
            Project.EmitReference(base, Line);
            CompileRequired("H@");
            break;
        case wkVar32:
            Project.EmitReference(base, Line);
            CompileRequired("@");
            break;
        default:
            ReportError("Fetching from " + base.Name + " is not defined!");
    }
}

// X! : ( value -- ) by X's kind; a constant is overwritten in place after its code field
void TZT4File::CompileStore(TZT4Word& base) {
    // As in ['], (LIT16) before the reference makes it a literal, so the constant is not run. 2+
    // steps past the code field, and the store's width follows the kind: H! for wkCon16, ! for
    // wkCon32.
    switch (base.Kind) {
        case wkCon16:
        case wkCon32:
            CompileRequired("(LIT16)");
            Project.EmitReference(base, Line);
            CompileRequired("REL>ABS");
            CompileRequired("2+");
            CompileRequired(base.Kind == wkCon16 ? "H!" : "!");
            break;
        case wkVar16:
        case wkUser16:
            Project.EmitReference(base, Line);
            CompileRequired("H!");
            break;
        case wkVar32:
            Project.EmitReference(base, Line);
            CompileRequired("!");
            break;
        default:
            ReportError("Assignment to " + base.Name + " is not defined!");
    }
}

// ['] name  ->  (LIT16) name
void TZT4File::CompileTick() {
    if (!Compiling) {
        ReportError(Token + " is not valid outside of a colon definition.");
        return;
    }
    // The tick's own text is kept because NextToken replaces Token with the name that follows it.
    std::string tick = Token;
    if (!NextToken()) {
        ReportFatal(tick + " may not be used at the end of a file!");
        return;
    }
    // An unknown name emits nothing, not even the (LIT16).
    TZT4Word* w = Require(Token);
    if (!w) return;
    CompileRequired("(LIT16)");
    Project.EmitReference(*w, Line);
}

// RECURSE  ->  a reference to the word being defined
void TZT4File::CompileRecurse() {
    // Latest must exist as well as compile mode, because the reference goes to the word being
    // defined.
    if (!Compiling || !Project.Latest) {
        ReportError(Token + " is not valid outside of a colon definition.");
        return;
    }
    Project.EmitReference(*Project.Latest, Line);
}

// ;  ->  ;;   and the innermost open structure must be closed
void TZT4File::CompileSemicolon() {
    if (!Compiling) {
        ReportError(Token + " is not valid outside of a colon definition.");
        return;
    }
    CompileByName(";;");
    // Compile mode ends and LoopExits is emptied before the control check, so neither carries into
    // the next definition.
    Compiling = false;
    Project.LoopExits.clear();
    static const char* const kUnmatched[] = {
        nullptr,
        "Unmatched IF in definition.",
        "Unmatched ELSE in definition.",
        "Unmatched BEGIN in definition.",
        "Unmatched WHILE in definition.",
        "Unmatched DO in definition.",
    };
    // The low 7 bits of the popped entry give the kind. Kinds 1 to 5 index kUnmatched, e.g. 3
    // reports an unmatched BEGIN; 0 and values above 5 report nothing.
    unsigned kind = Project.PopControl() & 127u;
    if (kind >= 1 && kind <= 5) ReportError(kUnmatched[kind]);
}

}  // namespace zt
