// The small part of Spin that generated Zenthra objects use: constant expressions, VAR sizes and
// the statements of the generated methods, read into trees the object host evaluates.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/spin_source.h"

namespace zt {

// An expression. Names keep their spelling; Spin matches them without regard to case.
struct TSpinExpr {
    enum class TKind {
        Number,     // Value
        Name,       // a constant, variable, parameter, local, or a method called without (...)
        Address,    // @Name or @Name[Args[0]]: hub address of a variable or DAT label
        Memory,     // long[Args[0]] (Size 4), word[...] (2), byte[...] (1)
        Call,       // Name(Args...)
        PostClear,  // Name~: the value, then the variable becomes 0
        Binary,     // Args[0] Op[0] Args[1] Op[1] Args[2] ...: a chain of one precedence level
                    // (each Op character one of + - * /), worked from the left
        Negate,     // -Args[0]
        Assign,     // Args[0] Op Args[1] with Op one of := += -=, Args[0] a Name or Memory
    };
    TKind Kind = TKind::Number;
    std::int64_t Value = 0;
    std::string Name;
    std::string Op;
    int Size = 4;
    std::vector<TSpinExpr> Args;
};

// A statement of a method body. `if` owns the more deeply indented lines after it.
struct TSpinStatement {
    enum class TKind { Expression, RepeatWhile, If };
    TKind Kind = TKind::Expression;
    TSpinExpr Expr;  // the expression, or the condition
    std::vector<TSpinStatement> Body;
    int Line = 0;  // counted from 1
};

// The deepest nesting of parentheses, brackets, arguments and chained assignments the reader
// takes; deeper text is refused rather than read by ever deeper recursion.
constexpr int kMaxSpinNesting = 256;

// Parses one expression or assignment (the whole text, comments already removed); throws
// std::invalid_argument with a short reason when the text is not in the subset.
TSpinExpr ParseSpinExpression(const std::string& text);

// Spin's 32-bit integer arithmetic, which wraps around: `a op b` for op one of + - * /, and -a.
// Division truncates toward zero; division by zero gives 0 (callers that must refuse it check
// first).
std::int32_t SpinArithmetic(char op, std::int32_t a, std::int32_t b);
std::int32_t SpinNegate(std::int32_t a);

// The pieces of a comma-separated list (one empty piece for an empty text).
std::vector<std::string> SplitSpinList(const std::string& text);

}  // namespace zt
