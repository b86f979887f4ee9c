// File helpers: reading and writing text files as lines, folders, times and the program version.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace zt {

// Reads a file's lines, split at CR LF, LF or a lone CR; nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);
// Splits text into lines as ReadTextLines does (a final line end opens no extra line).
std::vector<std::string> SplitLines(const std::string& text);
std::optional<std::string> ReadFileBytes(const std::string& path);
// Writes bytes (replacing the file); false when it cannot be written.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// Replaces the file as one step: the bytes go to a temporary file beside it, which then takes
// the file's name, so a failed write leaves the old file whole. An existing file's permissions
// are kept; through a symbolic link the file it names is written. A read-only file is not
// replaced. On failure answers false and sets `error` to the text the user is shown.
bool WriteFileAtomically(const std::string& path, const std::string& bytes,
                         std::string* error = nullptr);
// Writes lines each ended with CR LF, as every generated file is.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines);

bool FileExists(const std::string& path);  // a regular file
// Why `path` cannot be read as a file: "no such file", "a folder, not a file", "not a regular
// file" (a FIFO, a device); empty when it is a regular file.
std::string FileProblem(const std::string& path);
bool FolderExists(const std::string& path);

// Turns a stored path (either separator) into one the platform opens.
std::string NativePath(const std::string& path);
// Folder + separator + name, without doubling a separator.
std::string JoinPath(const std::string& folder, const std::string& name);
// The path of an existing file: `path` itself, else the path whose every folder and file
// name matches `path`'s without regard to case (sources written on case-insensitive systems;
// the exact spelling first, else the first in name order); empty when none.
std::string FindFileIgnoringCase(const std::string& path);

// Creates the folder (and missing parents) unless it exists; a trailing separator is
// dropped. On failure answers false and sets `error` to the text the user is shown.
bool ForceFolder(const std::string& path, std::string* error = nullptr);

// Last-write time of the file, or the current time when it cannot be examined.
std::time_t FileModifiedTime(const std::string& path);

// A file's last-write time and size, to notice that another program changed it; none when
// the file does not exist.
struct TFileStamp {
    long long Time = 0;
    unsigned long long Size = 0;
    bool operator==(const TFileStamp&) const = default;
};
std::optional<TFileStamp> FileStampOf(const std::string& path);

// The program's version as "MM.mm.rr" (two digits at least each), from the build.
std::string ProgramVersionText();

}  // namespace zt
