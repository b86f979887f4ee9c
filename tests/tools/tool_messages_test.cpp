// The Spin compilers' error lines read into locations the messages panel opens.
#include "tools/tool_messages.h"

#include <gtest/gtest.h>

#include "editor/location.h"
#include "library/library_folders.h"

namespace zt {

// Both location forms are read: "file(line:column) : error : text" and "file:line: kind: text".
// The column is dropped, "Error" is accepted as well as "error", and a warning gives IsError
// false. File names keep blanks, parentheses and a drive letter's colon, as in
// "/w/a(b).spin(7:20)", whose file is "/w/a(b).spin".
TEST(ToolMessages, ErrorLinesOfBothCompilers) {
    struct Case {
        std::string Line;
        bool IsError;
        std::string File;
        // The 1-based line number exactly as the compiler prints it.
        int Line1;
        std::string Text;
    } cases[] = {
        // openspin
        {"/w/BlinkTop.spin(12:5) : error : Expected an instruction or variable", true,
         "/w/BlinkTop.spin", 12, "Expected an instruction or variable"},
        {"My Top.spin(3:1) : error : Undefined symbol", true, "My Top.spin", 3, "Undefined symbol"},
        {"/w/a(b).spin(7:20) : error : Expected \")\"", true, "/w/a(b).spin", 7, "Expected \")\""},
        // flexspin
        {"/w/BlinkTop.spin:12: error: syntax error, unexpected identifier `x'", true,
         "/w/BlinkTop.spin", 12, "syntax error, unexpected identifier `x'"},
        {"Blink.spin:40: warning: variable y is never used", false, "Blink.spin", 40,
         "variable y is never used"},
        {"C:\\work\\Top.spin:9: error: Unknown symbol Foo", true, "C:\\work\\Top.spin", 9,
         "Unknown symbol Foo"},
        {"/w/x.spin:5: Error: Unknown object", true, "/w/x.spin", 5, "Unknown object"},
    };
    for (const Case& c : cases) {
        std::optional<TToolMessage> message = ParseToolMessage(c.Line);
        ASSERT_TRUE(message) << c.Line;
        EXPECT_EQ(message->IsError, c.IsError) << c.Line;
        EXPECT_EQ(message->File, c.File) << c.Line;
        EXPECT_EQ(message->Line, c.Line1) << c.Line;
        EXPECT_EQ(message->Text, c.Text) << c.Line;
    }
}

TEST(ToolMessages, OtherLinesAreNoMessages) {
    for (const char* line : {
             "Propeller Spin/PASM Compiler 'OpenSpin' (c)2012-2018 Parallax Inc.",
             "Compiling...",
             "Line:",
             "Offending Item: x",
             "Program size is 1234 bytes",
             "error: no input file",        // no location
             "/w/x.spin:0: error: line 0",  // no such line
             "/w/x.spin:twelve: error: text",
             "/w/x.spin(4:1) : note : text",
             "Opening file /w/x.spin:12: done",
         })
        EXPECT_FALSE(ParseToolMessage(line)) << line;
}

TEST(ToolMessages, LocatedMessagesOpenTheFileAndLine) {
    TLibraryFolders folders("/data", "/home/u/Zenthra", "/home/u/Docs");
    struct Case {
        std::string Line;
        std::string Folder;
        std::string Located;
        std::string File;
        // The 0-based line the editor opens, one less than the line in the compiler's output.
        int Line0;
    } cases[] = {
        {"/elsewhere/My Top.spin(12:5) : error : Bad", "/w",
         "Spin Error: Bad Line 11 : /elsewhere/My Top.spin", "/elsewhere/My Top.spin", 11},
        // A relative name is the tool's working folder's; in the library it is a {Zenthra} name.
        {"ForthTop.spin:2: warning: unused", "/home/u/Zenthra/Spin",
         "Spin Warning: unused Line 1 : {Zenthra}\\Spin\\ForthTop.spin",
         "{Zenthra}\\Spin\\ForthTop.spin", 1},
    };
    for (const Case& c : cases) {
        std::string located = LocatedToolMessage(*ParseToolMessage(c.Line), c.Folder, folders);
        EXPECT_EQ(located, c.Located);
        std::optional<TLocation> location = ParseLocation(located);
        ASSERT_TRUE(location) << located;
        EXPECT_EQ(location->File, c.File);
        // Equal lines here show that the panel text and the location parser agree on the 0-based
        // numbering.
        EXPECT_EQ(location->Line, c.Line0);
    }
}

}  // namespace zt
