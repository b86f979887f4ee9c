// Names a word exported with SPIN may not take: Spin's reserved words and the symbols of the
// generated Spin object; and the checks SPIN runs so that a clash fails the compile.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/spin_reserved_words.h"

namespace zt {

class TZT4File;
struct TZT4Word;

// Spin's most parameters for one method.
inline constexpr std::int32_t kSpinMaxInputs = 15;

// True when the generated object defines `name` itself (ignoring letter case): its constants,
// variables, DAT labels, method parameters and locals, and its methods - the stack methods
// only when `spinInterface` selects them.
bool IsSpinObjectSymbol(std::string_view name, const std::vector<std::string>& spinInterface);

// Warns, located at the file's current line, about everything that would make the Spin tool
// refuse the method and label of `word` exported with `inputs` and `outputs`. Runs before
// `word` joins the project's SpinWords.
void CheckSpinExport(TZT4File& file, const TZT4Word& word, std::int32_t inputs,
                     std::int32_t outputs);

}  // namespace zt
