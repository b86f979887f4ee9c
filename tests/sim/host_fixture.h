// Test helper for the object host (shared with the zenthrasim tests): compiles the fixture
// project tests/fixtures/sim (Host.zt4 with its tiny kernel) into a temporary folder.
#pragma once

#include <stdexcept>
#include <string>

#include "compiler/compile_run.h"
#include "library/temp_folder.h"
#include "pasm/pasm.h"
#include "util/files.h"

namespace zt::test {

// The fixture project compiled with zenthrac's default settings (all removal options on); the
// .spin file lies in `folder`.
class THostFixture {
  public:
    THostFixture() {
        for (const char* name : {"Host.zt4", "Kernel.pasm"}) {
            auto text = ReadFileBytes(std::string(ZENTHRA_FIXTURES) + "/sim/" + name);
            if (!text || !WriteFileBytes(Folder / name, *text))
                throw std::runtime_error(std::string("cannot copy fixture ") + name);
        }
        TStatus status;
        std::string messages;
        status.ClearHandlers();
        auto collect = [&](const std::string& t) { messages += t + "\n"; };
        status.OnFatalError = status.OnError = status.OnWarning = collect;
        TLibraryFolders folders(Folder.Path(), Folder / "lib", Folder.Path());
        TAssembler pasm(status);
        TZT4Project project(status, folders, pasm);
        project.InputPath = Folder / "Host.zt4";
        project.OutputPath = SpinPath();
        project.ParamStackSize = 64;  // zenthrac's defaults
        project.AuxStackSize = 30;
        project.ReturnStackSize = 48;
        project.TibSize = 16;
        project.RemoveHeaders = project.RemoveUnusedForth = project.RemoveUnusedKernel = true;
        if (RunCompile(project, collect) != TCompileOutcome::Generated)
            throw std::runtime_error("the fixture project does not compile:\n" + messages);
        Spin = ReadFileBytes(SpinPath()).value_or("");
    }

    std::string SpinPath() const { return Folder / "Host.spin"; }

    TTempFolder Folder;
    std::string Spin;  // the text of the compiled .spin file
};

}  // namespace zt::test
