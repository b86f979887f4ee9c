// Writing stand-in tools.
#include "support/stand_in_tool.h"

#include <sys/stat.h>

#include "support/temp_folder.h"
#include "util/files.h"

namespace zt::test {

// The script's first line empties the .args file, so StandInArguments reports only the latest run;
// each argument is then appended on a line of its own, and an empty argument gives an empty line.
std::string WriteStandInTool(const TTempFolder& folder, const std::string& name,
                             const std::string& body) {
    std::string args = folder / (name + ".args");
    std::string script = "#!/bin/sh\n: > '" + args +
                         "'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + args + "'; done\n" +
                         body + "\n";
    std::string path = folder.Write(name, script);
    // Without the execute bits the script could not be started as a program.
    chmod(path.c_str(), 0755);
    return path;
}

std::string StandInArguments(const TTempFolder& folder, const std::string& name) {
    return ReadFileBytes(folder / (name + ".args")).value_or("");
}

}  // namespace zt::test
