// File kinds and their colourers.
#include "editor/file_kind.h"

#include "editor/include_scanner.h"
#include "editor/pasm_rtf.h"
#include "util/text.h"

namespace zt {

TFileKind FileKindOf(const std::string& path) {
    // The comparison is in upper case, so ".Pasm" and ".PASM" both count as assembly, and so do
    // ".kernel" files.
    std::string ext = UpperCase(ExtractFileExt(path));
    if (ext == ".PASM" || ext == ".KERNEL") return TFileKind::Pasm;
    if (ext == ".ZT4") return TFileKind::Forth;
    return TFileKind::Other;
}

// The Forth colourer comes from the include scanner. Other files get null, meaning no colouring.
std::unique_ptr<TztRTFSyntax> NewColourer(TFileKind kind, TIncludeScanner& scanner) {
    switch (kind) {
        case TFileKind::Pasm:
            return std::make_unique<TztPasmRTF>();
        case TFileKind::Forth:
            return scanner.NewForthColourer();
        case TFileKind::Other:
            return nullptr;
    }
    // Reached only by a value outside the enum.
    return nullptr;
}

// Every kind except Forth, Other included, gets the assembly name and template.
std::string UntitledName(TFileKind kind) {
    return kind == TFileKind::Forth ? "untitled.zt4" : "untitled.pasm";
}

std::string TemplateText(TFileKind kind) {
    return kind == TFileKind::Forth ? "\\ Zenthra File" : "\n' Propeller Assembly File";
}

}  // namespace zt
