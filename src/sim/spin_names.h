// Spin's name rules, checked as Parallax's Spin compiler checks them before it builds an object,
// so that a .spin file we ship or write cannot be refused for its names on the way to a board.
// Names ignore letter case. Constants, variables, global DAT labels, OBJ names and methods share
// one space: each unique and no reserved word. A method's parameters, result and locals are
// unique among themselves and repeat no name of that space (wherever in the file it is written)
// nor a reserved word. DAT local labels (:name) are unique only under their global label.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zt {

enum class TSpinNameKind {
    Constant,
    Variable,
    DataLabel,
    LocalLabel,  // :name in DAT
    Object,
    Method,
    Parameter,
    Result,
    Local,
};

// A name as it is declared in a Spin file; line and column counted from 1.
struct TSpinName {
    std::string Text;
    TSpinNameKind Kind = TSpinNameKind::Constant;
    int Line = 0;
    int Column = 0;
};

// A method's own names: parameters, result and locals, in the order written.
struct TSpinMethodNames {
    TSpinName Name;
    std::vector<TSpinName> Own;
};

// Every name a Spin file declares.
struct TSpinNames {
    std::vector<TSpinName> Object;  // constants, variables, global labels, objects, methods
    std::vector<TSpinMethodNames> Methods;
    // The DAT local labels, one list per global label (the first for those before any).
    std::vector<std::vector<TSpinName>> LocalLabels;
};

// Why the Spin compiler refuses a file, in its own words ("Expected a unique parameter name").
struct TSpinNameError {
    std::string Message;
    std::string Item;  // the offending name or token as written
    int Line = 0;
    int Column = 0;
};

class ESpinName : public std::runtime_error {
  public:
    explicit ESpinName(TSpinNameError error)
        : std::runtime_error(error.Message), Error(std::move(error)) {}
    TSpinNameError Error;
};

// Reads the declarations of every block of a Spin file (CON, VAR, OBJ, PUB/PRI heads, DAT labels
// of data and assembly), from its code lines (comments blanked, see SpinCodeLines). Method bodies
// and expressions are skipped, not evaluated. Throws ESpinName where a declaration cannot be read.
TSpinNames ReadSpinNames(const std::vector<std::string>& codeLines);

// Throws ESpinName at the first name the rules refuse, taking the names in the order the Spin
// compiler enters them: constants, objects, methods, variables, DAT labels, then each method's
// own names. That order decides which of two clashing names carries the message.
void CheckSpinNameRules(const TSpinNames& names);

// Reads and checks the text of a .spin file: the first error, or none.
std::optional<TSpinNameError> FindSpinNameError(const std::string& text);

// The error as the Spin tool words it: "FILE(LINE:COLUMN) : error : MESSAGE", then "Line:", the
// source line and "Offending Item: ITEM", one per line.
std::string SpinToolMessage(const std::string& fileName, const std::string& text,
                            const TSpinNameError& error);

}  // namespace zt
