// The two things zenthrac does: a compile as "Compile to spin" does it, and assembling one
// assembly file on its own. Each answers the program's exit code.
#pragma once

#include <iosfwd>

#include "cli_options.h"
#include "compiler/compile_context.h"

namespace zt::cli {

// Exit codes.
inline constexpr int kExitGenerated = 0;
inline constexpr int kExitFailed = 1;      // the compile or assembly left errors or warnings
inline constexpr int kExitUsage = 2;       // bad input or output file, or a usage error
inline constexpr int kExitAborted = 3;     // a compile-time limit or another error ended it
inline constexpr int kExitSpinFailed = 4;  // the Spin compiler failed, was missing or hung
inline constexpr int kExitLoadFailed = 5;  // the loader failed, was missing or hung

// Both use the program's one compile context (its sink, folders and assembler).
int RunCompileCommandLine(const TOptions& options, TCompileContext& context, std::ostream& out,
                          std::ostream& err);
int RunAssembleCommandLine(const TOptions& options, TCompileContext& context, std::ostream& out,
                           std::ostream& err);
// --build and --load: the compile, the Spin compiler and, for --load, the loader.
int RunBuildCommandLine(const TOptions& options, TCompileContext& context, std::ostream& out,
                        std::ostream& err);

// Where the compile of these options puts its files (real, absolute paths).
TCompileFiles CompileFilesOf(const TOptions& options, const TLibraryFolders& folders);

// The real, absolute path of a file name or library name as given (blank stays blank): the
// map file records source paths for the debugger, which may run from another folder.
std::string RealPath(const TLibraryFolders& folders, const std::string& name);

// A text as printed lines: the compiler's CR LF inside a message becomes a line break.
void PrintLine(std::ostream& stream, const std::string& text);

}  // namespace zt::cli
