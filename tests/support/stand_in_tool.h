// Stand-in tools for the tests of the build and the load: small shell scripts written into a
// test's folder, executable, that play the Spin compiler or the loader.
#pragma once

#include <string>

namespace zt::test {

class TTempFolder;

// Writes `body` (shell commands) as the executable script `name` in `folder`; its real path.
// The script records its arguments, one per line, in "<name>.args" beside it before `body`.
std::string WriteStandInTool(const TTempFolder& folder, const std::string& name,
                             const std::string& body);

// The arguments the stand-in `name` was last started with, one per line; empty when it never ran.
std::string StandInArguments(const TTempFolder& folder, const std::string& name);

}  // namespace zt::test
