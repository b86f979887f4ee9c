// libFuzzer target: the stack editor's literals and its model. A literal that parses shows in
// every form, and its decimal and hex forms read back as the same value; the editor's moves
// and write-back stay within the stack.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "debugger/stack_editor.h"

namespace {

void CheckRoundTrip(std::int32_t value) {
    for (zt::TEntryForm form : {zt::TEntryForm::Decimal, zt::TEntryForm::Hex}) {
        zt::TLiteral back = zt::ParseLiteral(zt::FormatEntry(value, form));
        if (back.Value != value) std::abort();
    }
    zt::FormatEntry(value, zt::TEntryForm::Chars);
    zt::FormatEntry(value, zt::TEntryForm::Float);
}

void PlayEditor(FuzzedDataProvider& input) {
    std::vector<std::int32_t> entries(input.ConsumeIntegralInRange<std::size_t>(0, 8));
    for (std::int32_t& entry : entries) entry = input.ConsumeIntegral<std::int32_t>();
    zt::TStackEditor editor(zt::TStackKind::Param, entries);
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange<int>(0, 4)) {
            case 0:
                editor.Select(input.ConsumeIntegralInRange<std::size_t>(0, 9));
                break;
            case 1:
                editor.Update(input.ConsumeRandomLengthString(40));
                break;
            case 2:
                editor.MoveUp();
                break;
            case 3:
                editor.MoveDown();
                break;
            default:
                editor.Form = static_cast<zt::TEntryForm>(input.ConsumeIntegralInRange<int>(0, 3));
                if (editor.Selected()) editor.Text(editor.Edited()[*editor.Selected()]);
                break;
        }
    }
    if (editor.Edited().size() != entries.size()) std::abort();
    // The write-back writes each changed entry once, at its own long of the stack.
    std::vector<std::uint16_t> written;
    zt::WriteBackStack(entries, editor.Edited(), 0x7FF0, [&](std::uint16_t at, std::uint32_t) {
        written.push_back(at);
        return true;
    });
    if (written.size() > entries.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    zt::TLiteral literal = zt::ParseLiteral(text);
    if (literal.Value) CheckRoundTrip(*literal.Value);
    if (!literal.Value && literal.Error.empty()) std::abort();
    FuzzedDataProvider input(data, size);
    PlayEditor(input);
    return 0;
}
