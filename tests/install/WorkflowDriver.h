#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/LauncherContext.h"
#include "platform/FileSystem.h"
#include "support/TestServices.h"

namespace pelk::test {

// What a launcher is started on: an AutoCAD folder (acad.exe in it), the
// addresses it reads, the file system it works through, and the revision its
// start reads from the folder (0 when none is installed).
struct LauncherStart {
  std::string app;
  Addresses addresses;
  FileSystem& files;
  int installedRevision = 0;
};

// A launcher started on a folder and clicked as a user clicks it. A scenario
// is written once against this and runs through whichever driver its test
// program links: the handlers alone with a window that records what it is
// asked to show (no Qt, so the Windows suite runs it), or the real main
// window driven with QTest.
class WorkflowDriver {
 public:
  virtual ~WorkflowDriver() = default;

  // The scripted boxes and recorded pauses the launcher works with.
  virtual TestServices& sys() = 0;
  virtual LauncherContext& context() = 0;

  // Clicks Install / Update; the terms, when shown, are answered as the last
  // AnswerTerms said, agreed to until then.
  virtual void ClickCheck() = 0;
  virtual void AnswerTerms(bool agree) = 0;
  virtual void ClickUninstall() = 0;

  // The status lines written since the start, newest first, without their
  // time stamps.
  virtual std::vector<std::string> StatusMessages() const = 0;
  virtual bool Enabled(Button button) const = 0;
  virtual bool Unloaded() const = 0;

  // The listed buttons are in these states and no other one changed since
  // the start.
  virtual void ExpectButtons(const std::map<Button, bool>& changed) const = 0;
  // The label shows this caption in this colour.
  virtual void ExpectLabel(StatusLabel label, const std::string& caption, Rgb colour) const = 0;
  // Neither status label changed since the start.
  virtual void ExpectLabelsUnchanged() const = 0;
  // The window was asked to repaint these buttons at once, in this order.
  virtual void ExpectRepainted(const std::vector<Button>& buttons) const = 0;
  // The terms were shown once, with the page at url.
  virtual void ExpectTermsShownOnce(const std::string& url) const = 0;
};

// A launcher as a start on the folder leaves it, driven by the driver this
// test program is built with.
std::unique_ptr<WorkflowDriver> StartLauncher(const LauncherStart& start);

}  // namespace pelk::test
