// Expanding a tool's command template into an argument list.
#include "tools/tool_command.h"

#include "library/library_folders.h"
#include "util/text.h"

namespace zt {

namespace {

// The template's words: blanks separate them, double quotes group blanks into one word.
bool SplitWords(const std::string& text, std::vector<std::string>& words) {
    // An opening or closing quote marks a word as started, so `a "" b` gives three words and the
    // middle one is empty. A quote inside a word only toggles grouping, so `x"y z"` is the single
    // word `xy z`. A quote still open at the end makes the result false.
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return !quoted;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
    return text;
}

// Replaces every placeholder inside `word`; false (with the name) for an unknown one.
bool ReplaceInside(std::string& word, const TToolValues& values, std::string& unknown) {
    std::string out;
    for (std::size_t at = 0; at < word.size();) {
        std::size_t open = word.find('{', at);
        // A `{` with no `}` after it ends the search, and the rest is copied as it stands, so
        // `a{b` stays `a{b`.
        std::size_t close = open == std::string::npos ? open : word.find('}', open);
        if (close == std::string::npos) {
            out += word.substr(at);
            break;
        }
        std::string name = word.substr(open + 1, close - open - 1);
        out += word.substr(at, open - at);
        at = close + 1;
        // The library folders' prefix is not a placeholder. It is written back in kPrefix's own
        // spelling so that ExpandToolCommand can later turn the word into a path.
        if (SameText("{" + name + "}", TLibraryFolders::kPrefix)) {
            out += TLibraryFolders::kPrefix;
            continue;
        }
        auto value = values.find(name);
        if (value == values.end()) {
            unknown = name;
            return false;
        }
        // A value of several words is joined with blanks, so `-D{defs}` with the words A and B
        // gives the one argument `-DA B`. An empty value leaves nothing in its place.
        out += Joined(value->second);
    }
    word = out;
    return true;
}

}  // namespace

TToolCommand ExpandToolCommand(const std::string& commandTemplate, const TToolValues& values,
                               const TLibraryFolders& folders) {
    TToolCommand command;
    std::vector<std::string> words;
    if (!SplitWords(commandTemplate, words)) {
        command.Error = "the command has a double quote that is not closed";
        return command;
    }
    for (std::string& word : words) {
        // Only a word that is a single placeholder, such as `{top}`, is spliced in as separate
        // arguments. The size above 2 rules out `{}`, and the second check rules out `{a}{b}`. An
        // unknown name falls through so that ReplaceInside reports it.
        if (word.size() > 2 && word.front() == '{' && word.back() == '}' &&
            word.find('{', 1) == std::string::npos) {
            auto value = values.find(word.substr(1, word.size() - 2));
            if (value != values.end()) {
                command.Arguments.insert(command.Arguments.end(), value->second.begin(),
                                         value->second.end());
                continue;
            }
        }
        std::string unknown;
        if (!ReplaceInside(word, values, unknown)) {
            // Clearing keeps the rule that Arguments is empty whenever Error is set.
            command.Arguments.clear();
            command.Error = "the command names an unknown placeholder {" + unknown + "}";
            return command;
        }
        command.Arguments.push_back(
            StartsWithText(word, TLibraryFolders::kPrefix) ? folders.FromLibraryName(word) : word);
    }
    // This is also reached when every word expanded to nothing, such as the template `{eeprom}`
    // with an empty value.
    if (command.Arguments.empty()) command.Error = "the command is empty";
    return command;
}

std::string CommandLineText(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) {
        // An empty argument is quoted so that it still shows as `""`. Single quotes trigger
        // quoting too, though only double quotes are escaped, as `\"`.
        bool quote = argument.empty() || argument.find_first_of(" \t\"'") != std::string::npos;
        std::string word = argument;
        if (quote) {
            word.clear();
            for (char c : argument) word += c == '"' ? std::string("\\\"") : std::string(1, c);
            word = "\"" + word + "\"";
        }
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

}  // namespace zt
