#pragma once

#include <cstdint>
#include <string_view>

#include "platform/HttpClient.h"
#include "core/MainWindowPort.h"

namespace pelk {

// Shows a long step's progress in the main window while it lives and takes
// the bar away when it ends, also when the step fails.
class StepProgress : public DownloadListener {
 public:
  StepProgress(MainWindowPort& window, ProgressUnit unit) : window_(window), unit_(unit) {}
  ~StepProgress() override { window_.HideProgress(); }
  StepProgress(const StepProgress&) = delete;
  StepProgress& operator=(const StepProgress&) = delete;

  void Show(std::uint64_t done, std::uint64_t total) { window_.ShowProgress(done, total, unit_); }

  void OnBody(std::string_view) override {}
  void OnProgress(std::uint64_t received, std::uint64_t total) override { Show(received, total); }

 private:
  MainWindowPort& window_;
  ProgressUnit unit_;
};

}  // namespace pelk
