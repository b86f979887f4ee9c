// The assembly phase: the kernel preamble, the retained kernel and CORE: words and "(PASM)"
// become the kernel image; each used PASM: word is assembled as an overlay right after it.
#include <optional>

#include "compiler/optimiser.h"
#include "pasm/pasm.h"
#include "util/files.h"

namespace zt {

namespace {

// The kernel word that loads overlays. It is left out of the ordinary kernel pass and assembled
// last, so its marker address is where every PASM: overlay starts.
constexpr const char* kPasmRoutine = "(PASM)";

// Runs the assembler for one project; reports its failures as located fatal errors.
class TKernelAssembly {
  public:
    explicit TKernelAssembly(TZT4Project& project)
        : project_(project), pasm_(project.Pasm), status_(project.Messages) {}

    // Runs the whole phase: kernel words, kernel image, listing, then overlays. It returns false
    // once a fatal error has been reported.
    bool Run();

  private:
    bool AssembleKernelWords();
    bool AssembleWord(TZT4Word& word);
    bool Assemble(const std::string& fileName, int firstLine, const std::vector<std::string>& lines,
                  const std::string& who);
    bool WriteKernelImage();
    void WriteListing();
    bool AssembleOverlays();
    enum class TOverlay { Fits, TooLarge, Broken };
    TOverlay AssembleOverlay(TZT4Word& word, std::uint16_t cogAddress);

    std::string Who(const TZT4Word& word) const;
    static std::string KernelNoFitText(const std::string& who);
    void ReportAssemblyError();
    // The first long past the cog's limit, as a located message naming who added it.
    void ReportNoFit(const std::string& text);

    TZT4Project& project_;
    TAssembler& pasm_;
    TStatus& status_;
    std::optional<std::string> kernelCulprit_;  // who pushed the kernel past kCogLongs
};

bool TKernelAssembly::Run() {
    if (!project_.Kernel) {
        status_.FatalError("No kernel file: a KERNEL directive must name one!");
        return false;
    }
    status_.Progress("Compile Kernel and CORE: words");
    if (!AssembleKernelWords() || !WriteKernelImage()) return false;
    // From here on the kernel image is fixed and every retained word has its cog address.
    WriteListing();
    // A kernel that assembled but passed kCogLongs is reported only after the listing is written,
    // so the listing exists for an oversized kernel too.
    if (kernelCulprit_) {
        ReportNoFit(KernelNoFitText(*kernelCulprit_));
        return false;
    }
    return AssembleOverlays();
}

bool TKernelAssembly::AssembleKernelWords() {
    pasm_.Reset();
    if (!Assemble(project_.Kernel->Path, 0, project_.KernelPreamble, "The kernel preamble"))
        return false;
    for (TZT4Word* w : project_.WordList) {
        // PASM: words become overlays later, and "(PASM)" is held back so that it ends the image.
        if (!IsRetained(project_, *w) || w->Kind == wkPasm || w->Name == kPasmRoutine) continue;
        if (!AssembleWord(*w)) return false;
    }
    // "(PASM)" ends the kernel image: it copies an overlay in right after its own last long.
    for (TZT4Word* w : project_.WordList) {
        if (w->Name != kPasmRoutine) continue;
        // Only the first "(PASM)" entry counts. When unused kernel words are removed and "(PASM)"
        // is unused, the kernel is left without it.
        if (!project_.RemoveUnusedKernel || w->UseCount > 0) return AssembleWord(*w);
        break;
    }
    return true;
}

bool TKernelAssembly::AssembleWord(TZT4Word& word) {
    // A word placed in the kernel counts as used from here on. A word with no assembly lines adds
    // nothing and succeeds.
    if (word.UseCount < 1) word.UseCount = 1;
    if (word.PasmLines.empty()) return true;
    return Assemble(word.Owner->Path, word.DefLine, word.PasmLines, Who(word));
}

bool TKernelAssembly::Assemble(const std::string& fileName, int firstLine,
                               const std::vector<std::string>& lines, const std::string& who) {
    bool ok = pasm_.AssembleLines(fileName, firstLine, lines);
    // The culprit is the first piece after which the slot count exceeds kCogLongs. It is recorded
    // even when that piece assembles, and later pieces never replace it. On failure, the no-fit
    // message is given instead of the assembler's own error.
    if (!kernelCulprit_ && pasm_.SlotCount() > kCogLongs) kernelCulprit_ = who;
    if (ok) return true;
    if (kernelCulprit_)
        ReportNoFit(KernelNoFitText(*kernelCulprit_));
    else
        ReportAssemblyError();
    return false;
}

bool TKernelAssembly::WriteKernelImage() {
    std::vector<std::uint8_t> bytes;
    if (!pasm_.WriteCode(bytes)) {
        ReportAssemblyError();
        return false;
    }
    project_.Kernel->Image.assign(bytes.begin(), bytes.end());
    for (TZT4Word* w : project_.WordList) {
        if (!IsRetained(project_, *w)) continue;
        if (w->UseCount < 1) w->UseCount = 1;
        // Each retained word takes the cog address of the marker carrying its name.
        w->CogAddress = pasm_.MarkerAddress(w->Name);
    }
    // This can be negative when the kernel is too large. For example, a 1600-byte image is 400
    // longs, leaving kCogLongs - 400.
    std::int64_t longsLeft =
        kCogLongs - static_cast<std::int64_t>(project_.Kernel->Image.size() / 4);
    std::string text = "(";  // built in steps: g++ 12 misreads "(" + std::string (-Wrestrict)
    text += std::to_string(longsLeft) + " longs left for PASM: words)";
    status_.Progress(text);
    return true;
}

void TKernelAssembly::WriteListing() {
    std::vector<std::string> listing;
    pasm_.BuildListing(listing);
    // A listing that cannot be written throws instead of returning false.
    if (!WriteTextLines(project_.KernelListPath, listing))
        throw TZT4Error("Cannot write the file " + project_.DisplayPath(project_.KernelListPath) +
                        "!");
}

bool TKernelAssembly::AssembleOverlays() {
    // The mark is the finished kernel. Each overlay rolls back to it, so overlays never see one
    // another.
    pasm_.SetMark();
    std::uint16_t pasmRoutine = pasm_.MarkerAddress(kPasmRoutine);
    bool allFit = true;
    for (TZT4Word* w : project_.WordList) {
        // Only used PASM: words are assembled. A too-large overlay does not stop the loop, but a
        // broken one ends it at once.
        if (w->UseCount == 0 || w->Kind != wkPasm) continue;
        TOverlay result = AssembleOverlay(*w, pasmRoutine);
        if (result == TOverlay::Broken) return false;
        if (result == TOverlay::TooLarge) allFit = false;  // name every overlay that is
    }
    return allFit;
}

// One PASM: word on top of the kernel. Its final body must fit into the room its definition
// reserved in the first pass (two longs per line), or relocation would move words upward.
TKernelAssembly::TOverlay TKernelAssembly::AssembleOverlay(TZT4Word& word,
                                                           std::uint16_t cogAddress) {
    word.CogAddress = cogAddress;
    pasm_.RollbackToMark();
    std::vector<std::uint8_t> bytes;
    bool ok = pasm_.AssembleLines(word.Owner->Path, word.DefLine, word.PasmLines) &&
              pasm_.WriteCode(bytes);
    const std::string noFit =
        Who(word) + " does not fit into the cog: with the kernel it needs more than the " +
        std::to_string(kCogLongs) + " longs a cog can load!";
    // A failure while still within the cog's limit is a genuine assembly error. A failure past the
    // limit is reported as no fit.
    if (!ok && pasm_.SlotCount() <= kCogLongs) {
        ReportAssemblyError();
        return TOverlay::Broken;
    }
    if (!ok) {
        ReportNoFit(noFit);
        return TOverlay::TooLarge;
    }
    word.PasmImage.assign(bytes.begin(), bytes.end());
    // WriteCode returns the kernel together with the overlay, so the overlay's size is the extra
    // bytes. For example, 1720 - 1600 = 120 bytes gives 30 longs.
    std::size_t longs = (word.PasmImage.size() - project_.Kernel->Image.size()) / 4;
    status_.Progress("Compile PASM: " + word.Name + "  (" + std::to_string(longs) + " longs)");
    // This checks the whole image, kernel plus overlay, against the cog's limit.
    if (word.PasmImage.size() / 4 > static_cast<std::size_t>(kCogLongs)) {
        ReportNoFit(noFit);
        return TOverlay::TooLarge;
    }
    // The room is two longs per PasmLines entry, including the marker line. For example, three
    // body lines make four entries, so 8 longs are reserved and a 9-long body fails.
    std::size_t reserved = 2 * word.PasmLines.size();
    if (longs > reserved) {
        status_.FatalError(Located(Who(word) + " needs " + std::to_string(longs) +
                                       " longs, more than the " + std::to_string(reserved) +
                                       " its definition reserves (two for each line, the "
                                       "PASM: line included)!",
                                   word.DefLine, project_.DisplayPath(word.Owner->Path)));
        return TOverlay::TooLarge;
    }
    return TOverlay::Fits;
}

std::string TKernelAssembly::Who(const TZT4Word& word) const {
    if (word.Kind == wkPasm) return "PASM: word " + word.Name;
    // An owner that is a TPasmFile means the word came from the kernel file. Otherwise it came
    // from a CORE: definition.
    if (dynamic_cast<const TPasmFile*>(word.Owner)) return "Kernel word " + word.Name;
    return "CORE: word " + word.Name;
}

std::string TKernelAssembly::KernelNoFitText(const std::string& who) {
    return who + " does not fit into the cog: the kernel image needs more than the " +
           std::to_string(kCogLongs) + " longs a cog can load!";
}

void TKernelAssembly::ReportAssemblyError() {
    status_.FatalError(Located(pasm_.ErrorMessage(), pasm_.ErrorLine(),
                               project_.DisplayPath(pasm_.ErrorFileName())));
}

void TKernelAssembly::ReportNoFit(const std::string& text) {
    // Slot kCogLongs is the first long past the limit. An out-of-range file index leaves the
    // location without a file name.
    const TCogAddress& first = pasm_.Slot(kCogLongs);
    std::string file = first.FileIndex < pasm_.FileNames().size()
                           ? project_.DisplayPath(pasm_.FileNames()[first.FileIndex])
                           : std::string();
    status_.FatalError(Located(text, static_cast<int>(first.LineNumber), file));
}

}  // namespace

// With removal off, every word is retained. Otherwise a word needs both a use and assembly lines.
bool IsRetained(const TZT4Project& project, const TZT4Word& word) {
    if (!project.RemoveUnusedKernel) return true;
    return word.UseCount > 0 && !word.PasmLines.empty();
}

// Each call builds a fresh TKernelAssembly, so no culprit carries over from an earlier run.
bool AssembleKernel(TZT4Project& project) {
    return TKernelAssembly(project).Run();
}

}  // namespace zt
