// Which colourer a file gets, by its extension: assembly for .pasm and .kernel files, Forth
// for .zt4 files, none (plain text) for anything else.
#pragma once

#include <memory>
#include <string>

#include "editor/rtf_syntax.h"

namespace zt {

class TIncludeScanner;

enum class TFileKind { Pasm = 0, Forth = 1, Other = 2 };

// Extensions compare without regard to case.
TFileKind FileKindOf(const std::string& path);

// A new colourer for the kind, or none for Other. A Forth colourer reports its includes and
// definitions to `scanner` and names its file by the scanner's FilePath.
std::unique_ptr<TztRTFSyntax> NewColourer(TFileKind kind, TIncludeScanner& scanner);

// A new file of the kind: its name ("untitled.pasm", "untitled.zt4") and its template text
// with "\n" line ends (the assembly template starts with an empty line). Other gives the
// assembly file, the editor's default.
std::string UntitledName(TFileKind kind);
std::string TemplateText(TFileKind kind);

}  // namespace zt
