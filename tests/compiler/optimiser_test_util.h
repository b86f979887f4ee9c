// Test helper for the stages after the first pass: a compile fixture (whose context's
// assembler reports to the fixture's sink), the optimiser options and the files it writes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "compile_fixture.h"
#include "compiler/optimiser.h"
#include "pasm/pasm.h"
#include "util/files.h"

namespace zt::test {

struct TOptions {
    bool RemoveHeaders = false;
    bool RemoveUnusedForth = false;
    bool RemoveUnusedKernel = false;
};

class TLinkFixture : public TCompileFixture {
  public:
    TAssembler& Pasm = Context.Pasm;

    void SetOptions(const TOptions& o) {
        Project->RemoveHeaders = o.RemoveHeaders;
        Project->RemoveUnusedForth = o.RemoveUnusedForth;
        Project->RemoveUnusedKernel = o.RemoveUnusedKernel;
    }
    // First pass of "KERNEL Tiny" + source, then the optimiser.
    void Optimise(const std::string& source, const TOptions& o = {}) {
        SetOptions(o);
        CompileSnippet(source);
        Project->Optimise();
    }
    // The whole compile run of an existing top file; the run's own reports go to Messages.
    TCompileOutcome Run(const std::string& top, const TOptions& o = {}) {
        SetOptions(o);
        Project->InputPath = top;
        Project->OutputPath = ChangeExt(top, ".spin");
        return RunCompile(*Project, [this](const std::string& t) { Messages.push_back(t); });
    }
    std::string File(const std::string& name) const { return JoinPath(Folder.Path(), name); }
    static std::string ChangeExt(const std::string& path, const std::string& ext) {
        return path.substr(0, path.rfind('.')) + ext;
    }
    std::vector<std::string> Lines(const std::string& name) const {
        auto lines = ReadTextLines(File(name));
        return lines ? *lines : std::vector<std::string>{"<missing " + name + ">"};
    }
    // The counted messages (fatal errors, errors, warnings, hints) in order.
    std::vector<std::string> Diagnostics() const {
        std::vector<std::string> out;
        for (const std::string& m : Messages)
            for (const char* prefix : {"Fatal Error: ", "Error: ", "Warning: ", "Hint: "})
                if (m.rfind(prefix, 0) == 0) out.push_back(m);
        return out;
    }
    // The progress text that starts with `prefix`, or empty.
    std::string ProgressStarting(const std::string& prefix) const {
        for (const std::string& p : Progress)
            if (p.rfind(prefix, 0) == 0) return p;
        return {};
    }
};

}  // namespace zt::test
