// zenthrac --asm: assembles one assembly file with the compiler's assembler and prints each
// long as its cog address, its value and its listing line.
#include <cstdio>
#include <ostream>

#include "cli_run.h"
#include "util/files.h"

namespace zt::cli {

namespace {

// "AAA  LLLLLLLL  listing line"
std::string AssembledLine(int address, const std::vector<std::uint8_t>& bytes,
                          const std::string& listing) {
    std::uint32_t value = 0;
    for (int b = 3; b >= 0; --b) value = value << 8 | bytes[4 * address + b];
    char head[24];
    std::snprintf(head, sizeof head, "%03X  %08X  ", static_cast<unsigned>(address),
                  static_cast<unsigned>(value));
    return head + listing;
}

}  // namespace

int RunAssembleCommandLine(const TOptions& options, TCompileContext& context, std::ostream& out,
                           std::ostream& err) {
    std::string path = RealPath(context.Folders, options.Input);
    std::string problem = FileProblem(path);
    auto lines = problem.empty() ? ReadTextLines(path) : std::nullopt;
    if (!lines) {
        err << "zenthrac: " << options.Input << ": cannot read the assembly file"
            << (problem.empty() ? "" : " (" + problem + ")") << "\n";
        return kExitUsage;
    }
    TStatus& status = context.Messages;
    status.ClearHandlers();
    status.ResetCounts();
    // Hints (a jump target without "#") are printed as the compiler reports them.
    status.OnHint = [&out](const std::string& text) { PrintLine(out, text); };
    TAssembler& pasm = context.Pasm;
    pasm.Reset();
    std::vector<std::uint8_t> bytes;
    if (!pasm.AssembleLines(path, 0, *lines) || !pasm.WriteCode(bytes)) {
        out << std::flush;
        err << "Fatal Error: " << pasm.LocatedError() << "\n";
        return kExitFailed;
    }
    for (int address = 0; address < pasm.SlotCount(); ++address)
        PrintLine(out, AssembledLine(address, bytes, pasm.ListingLine(address)));
    return kExitGenerated;
}

}  // namespace zt::cli
