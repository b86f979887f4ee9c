// The optimiser stage: marks what is used, assembles the kernel, CORE: and PASM: words,
// relocates the image into its final form and writes the map and kernel listing.
#include "compiler/project.h"

namespace zt {

// Not built yet: the first pass's image stays as it is.
void TZT4Project::Optimise() {}

}  // namespace zt
