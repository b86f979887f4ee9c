// The Spin object file: the lines GenerateSpin writes for a compiled project, built apart from
// the writing so that tests can compare them line by line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/project.h"

namespace zt {

struct TSpinFile {
    std::vector<std::string> Lines;  // without line ends; the file ends each with CR LF
    // Exported words whose label could not be placed in the image block (code field out of
    // order or outside the image): a file without them would not build, so none is written.
    std::vector<std::string> UnplacedLabels;
};

// The maker's web address on the file's third line, set by the build.
const char* SpinMakerAddress();

// "$" + four upper-case hexadecimal digits.
std::string SpinHexItem(std::uint16_t value);

// The whole file for the project's final image, kernel, settings and exported words.
TSpinFile BuildSpinFile(const TZT4Project& project);

// The pieces, in file order.
void AppendSpinHeader(const TZT4Project& project, std::vector<std::string>& lines);
void AppendSpinMethods(const TZT4Project& project, std::vector<std::string>& lines);
void AppendSpinVariables(std::vector<std::string>& lines);
// The image from memory word 0 to Here - 1, with the label of each exported word's code field;
// answers the names whose label was not written.
std::vector<std::string> AppendSpinImage(const TZT4Project& project,
                                         std::vector<std::string>& lines);
void AppendSpinDictionary(std::int32_t dictionarySize, std::vector<std::string>& lines);
void AppendSpinKernel(const std::string& kernelImage, std::vector<std::string>& lines);

}  // namespace zt
