// File helpers over std::filesystem; the only place that touches the platform's files directly.
#include "util/files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "util/text.h"

namespace fs = std::filesystem;

namespace zt {

// CR, LF and CRLF each end a line, so "a\r\nb" gives {"a", "b"} and "a\n\nb" keeps the empty
// middle line; a final terminator adds no empty line, and empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(cur));
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) lines.push_back(std::move(cur));
    return lines;
}

// A folder or a missing path gives nullopt without opening anything; bad() after the copy catches
// a read failure partway through.
std::optional<std::string> ReadFileBytes(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(NativePath(path), ec)) return std::nullopt;
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    return SplitLines(*bytes);
}

// Closing before the check makes a failed flush count as a failed write.
bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

namespace {

// A name beside `path` that no file has yet.
std::string TemporaryNameBeside(const std::string& path) {
    // Tries path.zt0~, path.zt1~ and so on, returning the first that does not exist.
    for (unsigned n = 0;; ++n) {
        std::string candidate = path + ".zt" + std::to_string(n) + "~";
        std::error_code ec;
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

// Always answers false, so that a caller can end with return SetError(...).
bool SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

}  // namespace

// Writes the bytes to a temporary file beside the target and renames it over the target, so the
// file is replaced in one step and a failed write leaves the old content in place.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
    std::string target = NativePath(path);
    std::error_code linkError;
    // Through a symbolic link the file it names is replaced, and the link stays.
    if (fs::is_symlink(target, linkError)) target = fs::weakly_canonical(target, linkError).string();
    std::error_code statusError;
    fs::file_status status = fs::status(target, statusError);
    // When the status cannot be read, for example because the file does not exist yet, the
    // read-only check is skipped and a new file is created.
    if (!statusError && fs::exists(status) &&
        (status.permissions() & fs::perms::owner_write) == fs::perms::none)
        return SetError(error, "The file " + path + " is read-only and was not written.");
    std::string temporary = TemporaryNameBeside(target);
    if (!WriteFileBytes(temporary, bytes)) {
        std::error_code ec;
        fs::remove(temporary, ec);
        return SetError(error, "Unable to write the file " + path);
    }
    std::error_code ec;
    auto perms = fs::status(target, ec).permissions();
    // Only an existing target lends its permissions; a new file keeps the temporary file's default
    // permissions.
    if (!ec && fs::exists(target, ec)) fs::permissions(temporary, perms, ec);
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return SetError(error, "Unable to write the file " + path);
    }
    return true;
}

// Every line, the last one included, ends in CRLF, so SplitLines reads {"a", "b"} back from
// "a\r\nb\r\n" unchanged.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) {
        text += l;
        text += "\r\n";
    }
    return WriteFileBytes(path, text);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(NativePath(path), ec);
}

// An empty answer means the path is a regular file; a status error counts as "no such file".
std::string FileProblem(const std::string& path) {
    std::error_code ec;
    fs::file_status status = fs::status(NativePath(path), ec);
    if (path.empty() || !fs::exists(status)) return "no such file";
    if (fs::is_directory(status)) return "a folder, not a file";
    if (!fs::is_regular_file(status)) return "not a regular file";
    return {};
}

bool FolderExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(NativePath(path), ec);
}

// Each character that IsPathSeparator accepts becomes the platform's preferred separator; nothing
// else changes.
std::string NativePath(const std::string& path) {
    std::string out(path);
    const char native = static_cast<char>(fs::path::preferred_separator);
    for (char& c : out)
        if (IsPathSeparator(c)) c = native;
    return out;
}

// A folder that already ends in a separator gets no second one.
std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (IsPathSeparator(folder.back())) return folder + name;
    return folder + static_cast<char>(fs::path::preferred_separator) + name;
}

namespace {

// The name of the entry of `folder` that is `name` without regard to case, a folder or a
// regular file as asked; empty when none. The exact name wins, else the first in name order.
std::string MatchEntry(const std::string& folder, const std::string& name, bool wantFolder) {
    // The exact name is checked first, so a folder is listed only when that check fails. The
    // "found >= best" test keeps the smallest of the names that differ only in case.
    std::string exact = JoinPath(folder, name);
    if (wantFolder ? FolderExists(exact) : FileExists(exact)) return name;
    std::error_code ec;
    std::string best;
    for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
        std::string found = entry.path().filename().string();
        if (!SameText(found, name) || (!best.empty() && found >= best)) continue;
        if (wantFolder ? entry.is_directory(ec) : entry.is_regular_file(ec)) best = found;
    }
    return best;
}

}  // namespace

// Matches one component at a time: the root is copied as it is, each middle component must match a
// folder and the last one a regular file, so "Src/Main.ZT" finds "src/main.zt".
std::string FindFileIgnoringCase(const std::string& path) {
    if (FileExists(path)) return path;
    if (path.empty() || IsPathSeparator(path.back())) return {};  // a folder, not a file
    const char separator = static_cast<char>(fs::path::preferred_separator);
    std::string native = NativePath(path);
    std::size_t at = fs::path(native).root_path().string().size();
    std::string found = native.substr(0, at);
    while (at < native.size()) {
        std::size_t end = std::min(native.find(separator, at), native.size());
        std::string part = native.substr(at, end - at);
        bool last = end == native.size();
        // Empty, "." and ".." components are copied without a lookup.
        if (part.empty() || part == "." || part == "..") {
            found += part;
        } else {
            std::string match = MatchEntry(found, part, !last);
            if (match.empty()) return {};
            found += match;
        }
        if (!last) found += separator;
        // Skips the separator; after the last component, at passes the end and the loop stops.
        at = end + 1;
    }
    return found;
}

// A trailing separator is dropped first. Errors from create_directories are ignored, and the
// second FolderExists alone decides the answer.
bool ForceFolder(const std::string& path, std::string* error) {
    std::string folder = path;
    if (!folder.empty() && IsPathSeparator(folder.back())) folder.pop_back();
    std::error_code ec;
    if (!FolderExists(folder)) fs::create_directories(NativePath(folder), ec);
    if (FolderExists(folder)) return true;
    if (error)
        *error = "Could not make directory : " + path + "\r\nCheck permissions and " +
                 "read-only status of the path.";
    return false;
}

// When the time cannot be read, the current time is returned instead of a failure.
std::time_t FileModifiedTime(const std::string& path) {
    std::error_code ec;
    auto t = fs::last_write_time(NativePath(path), ec);
    if (ec) return std::time(nullptr);
    auto sys = std::chrono::file_clock::to_sys(t);
    return std::chrono::system_clock::to_time_t(sys);
}

// The time is the raw tick count of the file clock, so it is meant for comparing one stamp with
// another, not for display.
std::optional<TFileStamp> FileStampOf(const std::string& path) {
    std::error_code ec;
    std::string native = NativePath(path);
    auto time = fs::last_write_time(native, ec);
    if (ec) return std::nullopt;
    auto size = fs::file_size(native, ec);
    if (ec) return std::nullopt;
    return TFileStamp{static_cast<long long>(time.time_since_epoch().count()), size};
}

// %.2d pads each part to two digits, so 1, 2 and 3 read "01.02.03".
std::string ProgramVersionText() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2d.%.2d.%.2d", ZENTHRA_VERSION_MAJOR, ZENTHRA_VERSION_MINOR,
                  ZENTHRA_VERSION_PATCH);
    return buf;
}

}  // namespace zt
