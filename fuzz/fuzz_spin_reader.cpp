// libFuzzer target: the simulator's Spin reader over arbitrary text and, for a file it takes,
// the object host laying it out and playing its public methods for a short stretch of chip time.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/object_host.h"
#include "sim/spin_object.h"

namespace {

// Every method call of one run shares this much chip time: a wait that never ends stops here.
constexpr std::uint64_t kClockLimit = 4000;

void PlayMethods(const zt::TSpinObject& object) {
    zt::TChip chip;
    zt::TObjectHost host(chip, object);
    host.SetClockLimit(kClockLimit);
    for (const zt::TSpinMethod& method : object.Methods) {
        if (!method.Public) continue;
        try {
            host.Call(method.Name, std::vector<std::int32_t>(method.Params.size(), 1));
        } catch (const zt::ESimHalt&) {
        } catch (const zt::ESpinObject&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        PlayMethods(zt::ParseSpinObject(std::string(reinterpret_cast<const char*>(data), size),
                                        "fuzz.spin"));
    } catch (const zt::ESpinObject&) {
    }
    return 0;
}
