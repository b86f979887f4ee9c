// The Spin writer stage: writes the final image and the Spin interface as a .spin file.
#include "compiler/project.h"

namespace zt {

// Not built yet: no Spin file is written.
void TZT4Project::GenerateSpin() {}

}  // namespace zt
