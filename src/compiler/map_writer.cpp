// The map file: for the final image, where each used word's code field is, its kind, the file
// it came from and the source line of each stretch of memory words. The debugger reads it.
#include "compiler/optimiser.h"
#include "util/files.h"

namespace zt {

namespace {

// Records in ascending address order: line, file, word and the closing end record.
class TMapBuilder {
  public:
    explicit TMapBuilder(const TZT4Project& project) : p_(project) {}

    std::vector<std::string> Build();

  private:
    // A line record when memory word i starts a new source line (line 0 never gets one).
    void LineRecordAt(std::int32_t i) {
        std::int32_t s = p_.MemoryLines[i];
        if (s != lastLine_ && s > 0) {
            Record({std::to_string(i * 2), std::to_string(kMapLineRecord), std::to_string(s)});
            lastLine_ = s;
        }
    }
    void Record(std::initializer_list<std::string> fields) {
        std::string line;
        for (const std::string& f : fields) {
            if (&f != fields.begin()) line += kMapSeparator;
            line += f;
        }
        records_.push_back(std::move(line));
    }

    const TZT4Project& p_;
    std::vector<std::string> records_;
    std::int32_t lastLine_ = 0;
};

std::vector<std::string> TMapBuilder::Build() {
    std::string currentPath;
    std::int32_t i = 1;
    for (const TZT4Word* w : p_.WordList) {
        if (w->UseCount == 0) continue;
        for (; i * 2 < static_cast<std::int64_t>(w->CodeAddress); ++i) LineRecordAt(i);
        if (w->Owner->Path != currentPath) {
            currentPath = w->Owner->Path;
            Record({std::to_string(w->CodeAddress), std::to_string(kMapFileRecord),
                    p_.DisplayPath(currentPath)});
        }
        Record({std::to_string(w->CodeAddress), std::to_string(w->Kind), w->Name,
                std::to_string(w->DefLine)});
        i = static_cast<std::int32_t>(w->CodeAddress / 2 + 1);
        lastLine_ = w->DefLine;
    }
    for (; i < p_.Here; ++i) LineRecordAt(i);
    Record({std::to_string(p_.Here * 2), std::to_string(kMapFileRecord), ""});
    return std::move(records_);
}

}  // namespace

std::vector<std::string> BuildMap(const TZT4Project& project) {
    return TMapBuilder(project).Build();
}

void WriteMap(const TZT4Project& project) {
    if (!WriteTextLines(project.MapPath, BuildMap(project)))
        throw TZT4Error("Cannot write the file " + project.DisplayPath(project.MapPath) + "!");
}

}  // namespace zt
