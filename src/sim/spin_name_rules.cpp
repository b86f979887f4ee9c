// Checks the names a Spin file declares against Spin's rules, with the messages of Parallax's
// Spin compiler, and words a refusal as that compiler's error line.
#include <set>

#include "sim/spin_names.h"
#include "sim/spin_object.h"
#include "sim/spin_source.h"
#include "util/files.h"
#include "util/spin_reserved_words.h"
#include "util/text.h"

namespace zt {

namespace {

using Kind = TSpinNameKind;

// Each kind maps to the compiler's wording. Variables and locals share one message, and global and
// local labels share another. A value outside the enum gets an empty message.
const char* MessageFor(Kind kind) {
    switch (kind) {
        case Kind::Constant:
            return "Expected a unique constant name or #";
        case Kind::Variable:
        case Kind::Local:
            return "Expected a unique variable name";
        case Kind::DataLabel:
        case Kind::LocalLabel:
            return "Expected a unique name, BYTE, WORD, LONG, or assembly instruction";
        case Kind::Object:
            return "Expected a unique object name";
        case Kind::Method:
            return "Expected a unique subroutine name";
        case Kind::Parameter:
            return "Expected a unique parameter name";
        case Kind::Result:
            return "Expected a unique result name";
    }
    return "";
}

[[noreturn]] void Refuse(const TSpinName& name) {
    // The offending item is the name as written, at its own line and column.
    throw ESpinName({MessageFor(name.Kind), name.Text, name.Line, name.Column});
}

// Upper-case names already taken.
class TNameSpace {
  public:
    bool Has(const std::string& name) const { return names_.count(UpperCase(name)) > 0; }
    // Takes the name, refusing a reserved word or a name taken here or in `outer`.
    void Enter(const TSpinName& name, const TNameSpace* outer = nullptr) {
        // A reserved word is refused first, then a name already in `outer`. Finally, insert fails
        // on a duplicate in this space, whatever its letter case.
        if (IsSpinReservedWord(name.Text) || (outer && outer->Has(name.Text)) ||
            !names_.insert(UpperCase(name.Text)).second)
            Refuse(name);
    }

  private:
    std::set<std::string> names_;
};

}  // namespace

void CheckSpinNameRules(const TSpinNames& names) {
    TNameSpace object;
    // All constants are entered before any object, method, variable or label. In a clash, the
    // later kind is refused: a method named like a constant fails with "Expected a unique
    // subroutine name" at the method.
    for (Kind kind : {Kind::Constant, Kind::Object, Kind::Method, Kind::Variable, Kind::DataLabel})
        for (const TSpinName& name : names.Object)
            if (name.Kind == kind) object.Enter(name);
    // Local labels get a fresh set per global label and no reserved-word check.
    for (const std::vector<TSpinName>& labels : names.LocalLabels) {
        std::set<std::string> seen;
        for (const TSpinName& label : labels)
            if (!seen.insert(UpperCase(label.Text)).second) Refuse(label);
    }
    // The object space is complete before any method's own names are checked. So a parameter is
    // refused for clashing with a variable declared anywhere in the file.
    for (const TSpinMethodNames& method : names.Methods) {
        TNameSpace own;
        for (const TSpinName& name : method.Own) own.Enter(name, &object);
    }
}

std::optional<TSpinNameError> FindSpinNameError(const std::string& text) {
    try {
        CheckSpinNameRules(ReadSpinNames(SpinCodeLines(text)));
        return std::nullopt;
    } catch (const ESpinName& e) {
        return e.Error;
    }
}

std::string SpinToolMessage(const std::string& fileName, const std::string& text,
                            const TSpinNameError& error) {
    std::vector<std::string> lines = SplitLines(text);
    std::size_t index = static_cast<std::size_t>(error.Line - 1);
    return fileName + "(" + std::to_string(error.Line) + ":" + std::to_string(error.Column) +
           ") : error : " + error.Message + "\nLine:\n" +
           (index < lines.size() ? lines[index] : std::string()) +
           "\nOffending Item: " + error.Item;
}

void CheckSpinNames(const std::string& text, const std::string& fileName) {
    if (auto error = FindSpinNameError(text))
        throw ESpinObject(SpinToolMessage(fileName, text, *error));
}

}  // namespace zt
