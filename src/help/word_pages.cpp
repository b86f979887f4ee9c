// Generates the word pages, the word index and the per-file word lists from the sources.
#include "help/word_pages.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "library/help_text.h"
#include "util/files.h"
#include "util/text.h"

namespace zt {

namespace {

// Shown for docs with an empty Source, which is how CompilerWordDocs builds its entries, so they
// get their own section and page.
const char* const kCompilerSource = "Compiler";

// The href is a page key such as "W\\DUP" or "WORDS", the key GenerateHelpPages stores pages
// under, not a file name.
std::string Link(const std::string& key, const std::string& text) {
    return "<a href=\"" + HtmlEscape(key) + "\">" + HtmlEscape(text) + "</a>";
}

std::string SourceName(const TWordDoc& doc) {
    return doc.Source.empty() ? kCompilerSource : doc.Source;
}

// "WORDS\CORE.ZT4" for "Lib\Core.zt4"; "WORDS\COMPILER" for the compiler's words.
std::string SourcePageKey(const std::string& source) {
    return "WORDS\\" + UpperCase(ExtractFileName(source));
}

// Other definers pass through unchanged, so a word defined by CON16 shows "CON16".
std::string KindText(const std::string& kind) {
    if (kind == "kernel") return "kernel word (cog assembly)";
    if (kind == "compiler") return "compiler word";
    if (kind == ":") return "colon definition";
    return kind;
}

// The library folder's files below `sub` with extension `ext`, sorted.
std::vector<std::string> FilesIn(const std::string& folder, const std::string& sub,
                                 const std::string& ext) {
    std::vector<std::string> names;
    std::filesystem::path dir(NativePath(JoinPath(folder, sub)));
    // A missing folder yields no files instead of letting directory_iterator throw.
    if (!std::filesystem::is_directory(dir)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file() && SameText(entry.path().extension().string(), ext))
            names.push_back(entry.path().filename().string());
    // Sorting by name makes the doc order, and so the page contents, independent of the order the
    // file system lists entries in.
    std::sort(names.begin(), names.end());
    return names;
}

// Scans all docs for each source, keeping their original order; every row links to the word's
// "W\\NAME" page.
std::string WordRows(const std::vector<TWordDoc>& docs, const std::string& source) {
    std::string rows;
    for (const TWordDoc& d : docs)
        if (SourceName(d) == source)
            rows += "<tr><td>" + Link("W\\" + d.Name, d.Name) + "</td><td><code>" +
                    HtmlEscape(d.StackEffect) + "</code></td><td>" + HtmlEscape(d.Description) +
                    "</td></tr>\r\n";
    return "<table>\r\n" + rows + "</table>\r\n";
}

// Distinct sources in first-seen order; with ReadLibraryWordDocs' order this puts Compiler first,
// then kernel files, then library files. A file with no documented words never appears.
std::vector<std::string> Sources(const std::vector<TWordDoc>& docs) {
    std::vector<std::string> sources;
    for (const TWordDoc& d : docs)
        if (std::find(sources.begin(), sources.end(), SourceName(d)) == sources.end())
            sources.push_back(SourceName(d));
    return sources;
}

}  // namespace

std::vector<TWordDoc> ReadLibraryWordDocs(const std::string& libraryFolder) {
    // Compiler keywords go first, so TWordDocIndex::Find, which keeps a name's first entry,
    // prefers them.
    std::vector<TWordDoc> docs = CompilerWordDocs();
    auto add = [&](const std::string& sub, const std::string& ext, bool kernel) {
        for (const std::string& name : FilesIn(libraryFolder, sub, ext)) {
            auto text = ReadFileBytes(JoinPath(JoinPath(libraryFolder, sub), name));
            if (!text) continue;
            std::string source = sub + "\\" + name;
            auto more =
                kernel ? ReadKernelWordDocs(*text, source) : ReadForthWordDocs(*text, source);
            docs.insert(docs.end(), more.begin(), more.end());
        }
    };
    add("Kernel", ".pasm", true);
    add("Lib", ".zt4", false);
    return docs;
}

// Every definition of the name gets its own block in docs order, so a word defined in several
// places lists each with its stack effect and source link.
std::string WordPage(const std::string& name, const std::vector<TWordDoc>& definitions) {
    std::string page = "<h2>" + HtmlEscape(name) + "</h2>\r\n";
    for (const TWordDoc& d : definitions)
        page += "<p><code>" + HtmlEscape(d.Name) + " " + HtmlEscape(d.StackEffect) +
                "</code></p>\r\n<p>" + HtmlEscape(d.Description) + "</p>\r\n<p><i>" +
                HtmlEscape(KindText(d.Kind)) + ", " +
                Link(SourcePageKey(SourceName(d)), SourceName(d)) + "</i></p>\r\n";
    return page + "<p>" + Link("WORDS", "All words") + "</p>\r\n";
}

std::string WordsIndexPage(const std::vector<TWordDoc>& docs) {
    std::string page =
        "<h2>Words</h2>\r\n<p>Every word of the compiler, the kernel and the "
        "libraries, by where it is defined.</p>\r\n";
    for (const std::string& source : Sources(docs))
        page += "<h3>" + Link(SourcePageKey(source), source) + "</h3>\r\n" + WordRows(docs, source);
    return page;
}

std::string HelpFileNameOfKey(const std::string& key) {
    // Only the first backslash splits folder from name: "WORDS\\CORE.ZT4" gives folder "WORDS/"
    // and name "CORE.ZT4", which becomes "WORDS/CORE%2EZT4.htm"; a key with no backslash, like
    // "WORDS", becomes "WORDS.htm".
    std::size_t cut = key.find('\\');
    std::string folder = cut == std::string::npos ? "" : key.substr(0, cut) + "/";
    std::string name = cut == std::string::npos ? key : key.substr(cut + 1);
    std::string file;
    for (unsigned char c : name) {
        // Everything but letters, digits, - and _ is written as %XX, including % itself, so two
        // different names never map to the same file name: "+LOOP" becomes "%2BLOOP".
        if (std::isalnum(c) || c == '-' || c == '_') {
            file += static_cast<char>(c);
        } else {
            // The buffer holds "%", two hex digits and the terminating NUL.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            file += hex;
        }
    }
    return folder + file + ".htm";
}

std::map<std::string, std::string> GenerateHelpPages(const std::vector<TWordDoc>& docs) {
    // Groups every definition by name so each word gets one page; std::map keeps keys sorted, so
    // pages come out in key order.
    std::map<std::string, std::vector<TWordDoc>> byName;
    for (const TWordDoc& d : docs) byName[d.Name].push_back(d);
    std::map<std::string, std::string> pages;
    for (const auto& [name, definitions] : byName)
        pages["W\\" + name] = WordPage(name, definitions);
    pages["WORDS"] = WordsIndexPage(docs);
    for (const std::string& source : Sources(docs))
        pages[SourcePageKey(source)] = "<h2>" + HtmlEscape(source) + "</h2>\r\n" +
                                       WordRows(docs, source) + "<p>" + Link("WORDS", "All words") +
                                       "</p>\r\n";
    return pages;
}

int WriteHelpPages(const std::string& libraryFolder, const std::string& outputFolder) {
    // Pages of words that no longer exist must not survive into the next pack.
    std::filesystem::remove_all(NativePath(JoinPath(outputFolder, "Help")));
    int count = 0;
    for (const auto& [key, text] : GenerateHelpPages(ReadLibraryWordDocs(libraryFolder))) {
        std::string path = JoinPath(JoinPath(outputFolder, "Help"), HelpFileNameOfKey(key));
        // ForceFolder runs for each page to make "Help/W" or "Help/WORDS" as needed; the first
        // failure throws, after the Help folder was already cleared and earlier pages written.
        if (!ForceFolder(ExtractFileDir(path)) || !WriteFileBytes(path, text))
            throw std::runtime_error("Could not write " + path);
        ++count;
    }
    // The count is of pages written: one per word name, one per source and one for the index.
    return count;
}

}  // namespace zt
