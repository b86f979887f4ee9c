// Test helper for the object host (shared with the zenthrasim tests): compiles the fixture
// project tests/fixtures/sim (Host.zt4 with its tiny kernel) into a temporary folder.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "compiler/compile_context.h"
#include "compiler/compile_run.h"
#include "support/temp_folder.h"
#include "util/files.h"

namespace zt::test {

// The fixture project compiled with zenthrac's default settings (all removal options on); the
// .spin file lies in `folder`.
class THostFixture {
  public:
    // `spinInterface`: the stack methods the object gets, as zenthrac's --spin selects them.
    explicit THostFixture(std::vector<std::string> spinInterface = {"WaitForIdle", "Push", "Pop"}) {
        for (const char* name : {"Host.zt4", "Kernel.pasm"}) {
            auto text = ReadFileBytes(std::string(ZENTHRA_FIXTURES) + "/sim/" + name);
            if (!text || !WriteFileBytes(Folder / name, *text))
                throw std::runtime_error(std::string("cannot copy fixture ") + name);
        }
        std::string messages;
        auto collect = [&](const std::string& t) { messages += t + "\n"; };
        TLibraryFolders folders(Folder.Path(), Folder / "lib", Folder.Path());
        TCompileContext context(folders);
        context.Messages.OnFatalError = context.Messages.OnError = context.Messages.OnWarning =
            collect;
        TZT4Project project(context);
        project.InputPath = Folder / "Host.zt4";
        project.OutputPath = SpinPath();
        project.ParamStackSize = 64;  // zenthrac's defaults
        project.AuxStackSize = 30;
        project.ReturnStackSize = 48;
        project.TibSize = 16;
        project.RemoveHeaders = project.RemoveUnusedForth = project.RemoveUnusedKernel = true;
        project.SpinInterface = std::move(spinInterface);
        if (RunCompile(project, collect) != TCompileOutcome::Generated)
            throw std::runtime_error("the fixture project does not compile:\n" + messages);
        Spin = ReadFileBytes(SpinPath()).value_or("");
    }

    std::string SpinPath() const { return Folder / "Host.spin"; }

    TTempFolder Folder;
    std::string Spin;  // the text of the compiled .spin file
};

}  // namespace zt::test
