// The optimiser stage: lists the kept words, assembles the kernel, CORE: and PASM: words,
// relocates the image into its final form, fills the dictionary variables, writes the map.
#include "compiler/optimiser.h"

#include "util/text.h"

namespace zt {

namespace {

// The kept words as progress, grouped by file (use marks of the first pass only).
void ListKeptWords(TZT4Project& project) {
    TStatus& status = project.Messages;
    std::string currentPath;
    std::string line;
    for (const TZT4Word* w : project.WordList) {
        if (!IsKept(project, *w)) continue;
        if (w->Owner->Path != currentPath) {
            if (!IsBlank(line)) status.Progress(line);
            currentPath = w->Owner->Path;
            status.Progress("");
            status.Progress("Words from: " + project.DisplayPath(currentPath));
            line.clear();
        }
        line += w->Name + "  ";
    }
    if (!IsBlank(line)) {
        status.Progress(line);
        status.Progress("");
    }
}

}  // namespace

void TZT4Project::Optimise() {
    ListKeptWords(*this);
    if (!AssembleKernel(*this)) return;
    // Every retained word is marked used and has its cog address; the kernel image, the
    // PASM: overlays and the .kernel listing are final. Nothing has moved yet.
    std::optional<std::vector<TPendingReference>> pending = Relocate(*this);
    if (!pending) return;
    // Memory[1 .. Here-1] is the final image and every kept word's CodeAddress its word
    // code, except the references to words placed after the referring word.
    if (Here > kMaxImageWords) {
        Messages.FatalError("The program needs " + std::to_string(Here) +
                            " memory words after optimisation, more than the " +
                            std::to_string(kMaxImageWords) +
                            " that 16-bit byte addresses can reach!");
        return;
    }
    ResolveForwardReferences(*this, *pending);
    if (!RemoveHeaders) FillDictionaryVariables(*this);
    // The image is final.
    WriteMap(*this);
    Messages.Message("===== MEMORY MAP =====");
}

}  // namespace zt
