// zenthrahelp: writes the help pages generated from the library sources, the word pages W\NAME,
// the index WORDS and the word lists WORDS\FILE, below OUTDIR/Help for the library packer.
#include <exception>
#include <iostream>

#include "help/word_pages.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zenthrahelp LIBDIR OUTDIR\n";
        return 1;
    }
    try {
        int pages = zt::WriteHelpPages(argv[1], argv[2]);
        std::cout << "Generated " << pages << " help pages\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "zenthrahelp: " << e.what() << "\n";
        return 1;
    }
}
