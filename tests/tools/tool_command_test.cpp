// Command templates become exact argument lists: placeholders by value, paths with blanks as
// one argument, {Zenthra} names as real paths, an empty {eeprom} as no argument at all.
#include "tools/tool_command.h"

#include <gtest/gtest.h>

#include "library/library_folders.h"

namespace zt {

namespace {

using Args = std::vector<std::string>;

const TLibraryFolders kFolders("/data", "/home/u/My Documents/Pellmoor/Zenthra", "/home/u/Docs");

const TToolValues kValues{{"top", {"/my work/Blink Top.spin"}},
                          {"spin", {"/home/u/My Documents/Pellmoor/Zenthra/Spin"}},
                          {"binary", {"/my work/Blink.binary"}},
                          {"port", {"/dev/ttyUSB0"}},
                          {"baud", {"115200"}},
                          {"eeprom", {}}};

}  // namespace

TEST(ToolCommand, TemplatesExpandToExactArgumentLists) {
    struct Case {
        std::string Template;
        Args Expected;
    } cases[] = {
        {"openspin -q -L {spin} -o {binary} {top}",
         {"openspin", "-q", "-L", "/home/u/My Documents/Pellmoor/Zenthra/Spin", "-o",
          "/my work/Blink.binary", "/my work/Blink Top.spin"}},
        // {eeprom} on a RAM load: no argument, not an empty one.
        {"proploader -p {port} {eeprom} -r {binary}",
         {"proploader", "-p", "/dev/ttyUSB0", "-r", "/my work/Blink.binary"}},
        // A placeholder inside a word is replaced by its text.
        {"loader --port={port} -D baudrate={baud} {binary}",
         {"loader", "--port=/dev/ttyUSB0", "-D", "baudrate=115200", "/my work/Blink.binary"}},
        // Double quotes keep a program path with blanks together; extra blanks separate nothing.
        {"  \"/opt/prop tools/openspin\"   {top}  ",
         {"/opt/prop tools/openspin", "/my work/Blink Top.spin"}},
        // A {Zenthra} name is a real path, separators converted.
        {"{Zenthra}\\Tools\\load {binary}",
         {"/home/u/My Documents/Pellmoor/Zenthra/Tools/load", "/my work/Blink.binary"}},
        // Shell characters are plain text: no shell ever sees them.
        {"echo $HOME;rm *|x {port}", {"echo", "$HOME;rm", "*|x", "/dev/ttyUSB0"}},
    };
    for (const Case& c : cases) {
        TToolCommand command = ExpandToolCommand(c.Template, kValues, kFolders);
        EXPECT_EQ(command.Error, "") << c.Template;
        EXPECT_EQ(command.Arguments, c.Expected) << c.Template;
    }
}

TEST(ToolCommand, EepromOptionExpandsToItsWords) {
    TToolValues values = kValues;
    values["eeprom"] = {"-e"};
    EXPECT_EQ(ExpandToolCommand("propeller-load -p {port} {eeprom} -r {binary}", values, kFolders)
                  .Arguments,
              (Args{"propeller-load", "-p", "/dev/ttyUSB0", "-e", "-r", "/my work/Blink.binary"}));
}

TEST(ToolCommand, UnusableTemplatesSayWhy) {
    struct Case {
        std::string Template;
        std::string Error;
    } cases[] = {
        {"", "the command is empty"},
        {"   ", "the command is empty"},
        {"{eeprom}", "the command is empty"},
        {"openspin {source}", "the command names an unknown placeholder {source}"},
        {"openspin -o{output}.binary", "the command names an unknown placeholder {output}"},
        {"\"/opt/prop tools/openspin {top}", "the command has a double quote that is not closed"},
    };
    for (const Case& c : cases) {
        TToolCommand command = ExpandToolCommand(c.Template, kValues, kFolders);
        EXPECT_EQ(command.Error, c.Error) << c.Template;
        EXPECT_TRUE(command.Arguments.empty()) << c.Template;
    }
}

TEST(ToolCommand, CommandLineTextQuotesWordsWithBlanks) {
    EXPECT_EQ(CommandLineText({"openspin", "-o", "/my work/a.binary", "", "say \"hi\""}),
              "openspin -o \"/my work/a.binary\" \"\" \"say \\\"hi\\\"\"");
}

}  // namespace zt
