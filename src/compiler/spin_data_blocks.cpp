// The data blocks of the Spin object: the final image with a label on each exported word's
// code field, the free dictionary space and the encoded kernel, as lines of word items.
#include <cstdio>

#include "compiler/spin_writer.h"
#include "util/text.h"

namespace zt {

namespace {
constexpr std::size_t kFullLine = 59;  // a line this long or longer takes no further item
constexpr const char* kContinuation = "        word ";
}  // namespace

std::string SpinHexItem(std::uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "$%04X", static_cast<unsigned>(value));
    return text;
}

// Labels are expected in ascending address order (SPIN follows each definition); once one is
// passed, it and every later one stay unwritten and are answered.
std::vector<std::string> AppendSpinImage(const TZT4Project& project,
                                         std::vector<std::string>& lines) {
    const auto& words = project.SpinWords;
    std::size_t next = 0;
    auto codeIndex = [&]() -> std::int64_t {
        return next < words.size() ? words[next]->CodeAddress / 2 : -1;
    };
    std::string line = "Forth   word $0000";
    std::int64_t label = codeIndex();
    std::int32_t end = std::min<std::int32_t>(project.Here, std::ssize(project.Memory));
    for (std::int32_t i = 1; i < end; ++i) {
        std::string item = SpinHexItem(project.Memory[i]);
        if (i == label) {
            lines.push_back(line);
            line = PadRight("_" + words[next]->Name, 7) + " word " + item;
            ++next;
            label = codeIndex();
        } else if (line.size() < kFullLine) {
            line += "," + item;
        } else {
            lines.push_back(line);
            line = kContinuation + item;
        }
    }
    lines.push_back(line);
    std::vector<std::string> unplaced;
    for (; next < words.size(); ++next) unplaced.push_back(words[next]->Name);
    return unplaced;
}

void AppendSpinDictionary(std::int32_t dictionarySize, std::vector<std::string>& lines) {
    std::string line = std::string(kContinuation) + "0";
    for (std::int32_t n = 1; n < dictionarySize; ++n) {
        if (line.size() < kFullLine) {
            line += ", 0";
        } else {
            lines.push_back(line);
            line = std::string(kContinuation) + "0";
        }
    }
    lines.push_back(line);
}

// Each cog long becomes two words, low half first (the image is little-endian bytes).
void AppendSpinKernel(const std::string& kernelImage, std::vector<std::string>& lines) {
    std::string line;
    for (std::size_t at = 0; at < kernelImage.size(); at += 2) {
        auto low = static_cast<std::uint8_t>(kernelImage[at]);
        auto high = at + 1 < kernelImage.size() ? static_cast<std::uint8_t>(kernelImage[at + 1])
                                                : std::uint8_t{0};
        std::string item = SpinHexItem(static_cast<std::uint16_t>(low | high << 8));
        if (at == 0) {
            line = "Kernel  word " + item;
        } else if (line.size() < kFullLine) {
            line += "," + item;
        } else {
            lines.push_back(line);
            line = kContinuation + item;
        }
    }
    if (!line.empty()) lines.push_back(line);
}

}  // namespace zt
