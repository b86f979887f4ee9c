// Writing the build's top object.
#include "tools/build_top.h"

#include <cctype>

#include "util/files.h"
#include "util/text.h"

namespace zt {

namespace {

// CON is the section in force before any section word.
constexpr const char* kSectionNames[] = {"CON", "VAR", "OBJ", "PUB", "PRI", "DAT"};

// The section a line outside comments starts, if it does: its first word is a section name.
std::optional<std::string> SectionAt(const std::string& text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) != 0)) ++end;
    // The word ends at the first character that is not a letter or digit, so "PUB Start" and
    // "PUB(" give PUB, but "PUBLIC" is no section.
    std::string word = UpperCase(std::string_view(text).substr(at, end - at));
    for (const char* name : kSectionNames)
        if (word == name) return word;
    return std::nullopt;
}

bool IsGeneratedObject(std::string_view file) {
    // Matches both "Forth" and "Forth.spin" without regard to case.
    return SameText(file, "Forth") || SameText(file, "Forth.spin");
}

}  // namespace

// One pass over the characters, knowing brace comments (nested), line comments after "'" and
// strings; a line start outside a comment may open a section.
TBuildTopText MakeBuildTop(const std::string& topText, const std::string& objectName) {
    TBuildTopText result;
    std::string& out = result.Text;
    std::string section = "CON";
    int braces = 0;
    bool lineStart = true;
    int renamed = 0;
    for (std::size_t i = 0; i < topText.size(); ++i) {
        char c = topText[i];
        // lineStart is true only for the first character of a line, so a section word counts only
        // in column 1; a line starting with a blank opens nothing.
        if (braces == 0 && lineStart && c != ' ' && c != '\t' && c != '\r' && c != '\n')
            if (std::optional<std::string> name = SectionAt(topText, i)) section = *name;
        lineStart = c == '\n';
        // Braces are copied as they are; only the count changes, and a stray } outside any comment
        // leaves it at 0.
        if (c == '{') {
            ++braces;
        } else if (c == '}' && braces > 0) {
            --braces;
        } else if (braces == 0 && c == '\'') {
            std::size_t end = topText.find('\n', i);
            end = end == std::string::npos ? topText.size() : end;
            out += topText.substr(i, end - i);
            // Set one short of the newline so the loop's ++i reads it next and marks the following
            // line start.
            i = end - 1;
            continue;
        } else if (braces == 0 && c == '"') {
            std::size_t close = topText.find('"', i + 1);
            // An unclosed string runs to the end of the text, and the substr below is clipped
            // there.
            if (close == std::string::npos) close = topText.size();
            std::string_view file = std::string_view(topText).substr(i + 1, close - i - 1);
            // Only a Forth file in the OBJ section is renamed; e.g. "Forth.spin" there becomes the
            // objectName in quotes, while the same string elsewhere is copied.
            if (section == "OBJ" && IsGeneratedObject(file)) {
                out += "\"" + objectName + "\"";
                ++renamed;
            } else {
                out += topText.substr(i, close + 1 - i);
            }
            i = close;
            continue;
        }
        out += c;
    }
    // A top with no such reference is an error, and its partial text is dropped.
    if (renamed == 0) {
        result.Text.clear();
        result.Error = "the top object has no object \"Forth\" for the generated Spin file";
    }
    return result;
}

std::string WriteBuildTop(const std::string& topPath, const std::string& spinPath,
                          const std::string& buildTopPath) {
    std::optional<std::string> top = ReadFileBytes(topPath);
    if (!top) {
        std::string problem = FileProblem(topPath);
        return "cannot read the top object " + topPath + (problem.empty() ? "" : ": " + problem);
    }
    // The object is named after the Spin file's name with its extension removed.
    std::string objectName = ChangeFileExt(ExtractFileName(spinPath), "");
    TBuildTopText built = MakeBuildTop(*top, objectName);
    if (!built.Error.empty()) return topPath + ": " + built.Error;
    // When the file already holds this text it is left untouched.
    if (ReadFileBytes(buildTopPath) == built.Text) return {};
    std::string error;
    if (!WriteFileAtomically(buildTopPath, built.Text, &error))
        return "cannot write " + buildTopPath + (error.empty() ? "" : ": " + error);
    // An empty string means success.
    return {};
}

}  // namespace zt
