// Checks that every name a method uses means something in its object, as the Spin tool would
// before building it: a file that calls a method it lacks (a word's "val := Pop" without the
// Pop method) is refused when loaded, not halfway through a run.
#include "sim/spin_object.h"
#include "util/text.h"

namespace zt {

namespace {

// Throws on the first expression in a method that uses a name the object does not define in that
// way; line_ tracks the statement being read, for the message.
class TNameCheck {
  public:
    TNameCheck(const TSpinObject& object, const TSpinMethod& method)
        : object_(object), method_(method) {}

    // Each statement's expression is checked before its nested body, so line_ names the statement
    // that failed.
    void Statements(const std::vector<TSpinStatement>& list) {
        for (const TSpinStatement& s : list) {
            line_ = s.Line;
            Expression(s.Expr);
            Statements(s.Body);
        }
    }

  private:
    bool IsLocal(const std::string& name) const {
        // "result" always counts as a local, whatever the method calls its result.
        if (SameText(name, "result") || SameText(name, method_.Result)) return true;
        for (const std::string& p : method_.Params)
            if (SameText(name, p)) return true;
        return false;
    }
    bool IsStorage(const std::string& name) const { return IsLocal(name) || object_.FindVar(name); }
    // Needs the exact argument count: a built-in name decides by its own count and never falls
    // back to a method, so CogStop with two arguments fails.
    bool IsCall(const std::string& name, std::size_t args) const {
        static const std::pair<const char*, std::size_t> kBuiltIn[] = {
            {"CogNew", 2}, {"CogStop", 1}, {"LongMove", 3}};
        for (const auto& [builtIn, count] : kBuiltIn)
            if (SameText(name, builtIn)) return args == count;
        const TSpinMethod* m = object_.FindMethod(name);
        return m && m->Params.size() == args;
    }
    bool Known(const TSpinExpr& e) const {
        using K = TSpinExpr::TKind;
        switch (e.Kind) {
            // A bare name may be storage, an upper-cased constant, or a method without parameters
            // called without parentheses.
            case K::Name:
                return IsStorage(e.Name) || object_.Constants.count(UpperCase(e.Name)) ||
                       IsCall(e.Name, 0);
            case K::Address:
                // A DAT label serves only unindexed, as @label; @label[i] needs storage.
                return IsStorage(e.Name) ||
                       (e.Args.empty() && object_.Data.Labels.count(UpperCase(e.Name)));
            case K::Call:
                return IsCall(e.Name, e.Args.size());
            case K::PostClear:
                return IsStorage(e.Name);
            case K::Assign:
                // Only a Name target is checked here; a Memory target passes, and the value is
                // checked as Expression recurses.
                return e.Args[0].Kind != K::Name || IsStorage(e.Args[0].Name);
            default:
                return true;
        }
    }
    void Expression(const TSpinExpr& e) {
        if (!Known(e))
            throw ESpinObject(object_.FileName + " line " + std::to_string(line_) + ": " +
                              method_.Name + " uses " + (e.Name.empty() ? e.Args[0].Name : e.Name) +
                              ", which the object does not define (or not so)");
        for (const TSpinExpr& a : e.Args) Expression(a);
    }

    const TSpinObject& object_;
    const TSpinMethod& method_;
    int line_ = 0;
};

}  // namespace

void CheckSpinUses(const TSpinObject& object) {
    for (const TSpinMethod& m : object.Methods) TNameCheck(object, m).Statements(m.Body);
}

}  // namespace zt
