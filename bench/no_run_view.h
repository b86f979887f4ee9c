// TNoRunView: run control's view for benchmarks of break entry, which shows nothing.
#pragma once

#include "debugger/run_control.h"

namespace zt::bench {

class TNoRunView : public TRunView {
  public:
    void SetStepCommandsEnabled(bool) override {}
    void OpenDebugPanes() override {}
    void CloseDebugPanes() override {}
    void ShowStacks(const TTargetStacks&) override {}
    void ShowPosition(std::optional<std::size_t> row) override { Position = row; }
    void ShowWord(const std::string&) override {}
    void RepaintGrid() override {}
    void ReportError(const std::string& text) override { Error = text; }

    std::optional<std::size_t> Position;  // the row break entry showed
    std::string Error;
};

}  // namespace zt::bench
