// A Spin object file as the Zenthra compiler writes it, read into constants, variables, data
// and methods, so that the object host can lay it out in hub memory and play its methods.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/spin_syntax.h"

namespace zt {

// A file the host cannot use: not a Zenthra object, truncated, or too big for the chip.
class ESpinObject : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One variable of a VAR block: `long Name[Count]`.
struct TSpinVar {
    std::string Name;
    int Size = 4;  // bytes per element: 4 long, 2 word, 1 byte
    int Count = 1;
};

// A PUB or PRI method: its parameters, its result variable (empty when it has none) and body.
struct TSpinMethod {
    std::string Name;
    bool Public = true;
    std::vector<std::string> Params;
    std::string Result;
    std::vector<TSpinStatement> Body;
    int Line = 0;  // of the head, counted from 1
};

// The DAT blocks laid end to end as the Spin tool lays them: each item aligned to its own size
// counted from the start of the data (which the host puts on a long boundary).
struct TSpinData {
    std::vector<std::uint8_t> Bytes;
    std::map<std::string, std::uint32_t> Labels;  // upper-case name -> offset in Bytes
};

struct TSpinObject {
    std::string FileName;                           // as given to the parser, for messages
    std::map<std::string, std::int32_t> Constants;  // upper-case name -> value
    std::vector<TSpinVar> Vars;                     // in declaration order over all VAR blocks
    std::vector<TSpinMethod> Methods;               // in file order
    TSpinData Data;
    std::uint32_t KernelLongs = 0;  // longs from the label Kernel to the end of the data

    const TSpinMethod* FindMethod(const std::string& name) const;  // case-insensitive
    const TSpinVar* FindVar(const std::string& name) const;        // case-insensitive
};

// The most longs COGINIT loads into a cog.
constexpr std::uint32_t kCogLoadLongs = 496;

// Reads the text of a .spin file; `fileName` prefixes the messages. Throws ESpinObject with a
// message naming the file and line when the text is not a complete Zenthra object, or one the
// Spin tool would refuse for its names (CheckSpinNames).
TSpinObject ParseSpinObject(const std::string& text, const std::string& fileName);
TSpinObject LoadSpinObject(const std::string& path);
// Throws ESpinObject when a name the text of a .spin file declares breaks Spin's name rules,
// with the message the Spin tool gives (see spin_names.h).
void CheckSpinNames(const std::string& text, const std::string& fileName);
// Throws ESpinObject when a method uses a name its object does not define, or calls a method
// with the wrong number of arguments.
void CheckSpinUses(const TSpinObject& object);

}  // namespace zt
