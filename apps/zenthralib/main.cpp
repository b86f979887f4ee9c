// zenthralib: manages a Zenthra library database from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "library/library_tool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return zt::RunLibraryTool(args, std::cout, std::cerr);
}
