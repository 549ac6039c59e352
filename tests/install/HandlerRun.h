#pragma once

#include <string>

#include "core/LauncherContext.h"
#include "core/TermsAccepted.h"
#include "platform/FileSystem.h"
#include "support/RecordingWindow.h"
#include "support/TestServices.h"

namespace pelk::test {

// The user answers the terms the moment they are shown: agrees, unless a
// test sets termsAnswer to kFalse.
class TermsAnsweringWindow : public RecordingWindow {
 public:
  void ShowTermsModal() override {
    RecordingWindow::ShowTermsModal();
    TermsAccepted = termsAnswer;
  }

  Flag termsAnswer = kTrue;
};

// What a click on a main-window button works with, without the window: the
// machine's real services with scripted message boxes and files as the file
// system (a wrapper that injects faults, or the machine's own), and a window
// that records what it is asked to show. The launcher found acad.exe in app
// at start; the rest of its state is as at start until a test sets it.
struct HandlerRun {
  explicit HandlerRun(const std::string& app, const Addresses& addresses = {},
                      FileSystem& files = FileSystem::Default());
  HandlerRun(const HandlerRun&) = delete;
  HandlerRun& operator=(const HandlerRun&) = delete;

  TestServices sys;
  Services services;
  TermsAnsweringWindow window;
  LauncherContext ctx;
};

}  // namespace pelk::test
