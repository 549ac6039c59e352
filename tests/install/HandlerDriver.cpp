// The handlers alone: a click is the handler's call, and the window is the
// one that records what it is asked to show.
#include <gtest/gtest.h>

#include "HandlerRun.h"
#include "WorkflowDriver.h"
#include "install/CommandCheck.h"
#include "install/CommandUninstall.h"

namespace pelk::test {
namespace {

// A WorkflowDriver that calls the main window's click handlers directly on a HandlerRun, with no
// real window. StartLauncher returns one, so scenes written against WorkflowDriver run against the
// handlers alone.
class HandlerDriver : public WorkflowDriver {
 public:
  // Only the installed revision comes from the start description; HandlerRun leaves the rest of
  // the state as at start, with AcadFound set.
  explicit HandlerDriver(const LauncherStart& start) : run_(start.app, start.addresses, start.files) {
    run_.ctx.state.InstalledRevision = start.installedRevision;
  }

  TestServices& sys() override { return run_.sys; }
  LauncherContext& context() override { return run_.ctx; }

  void ClickCheck() override { Command_Check_Click(run_.ctx); }
  // Only records the answer. It takes effect when the handlers ask to show the terms, where
  // TermsAnsweringWindow copies it into TermsAccepted, so it has to be set before the click that
  // shows them.
  void AnswerTerms(bool agree) override { run_.window.termsAnswer = agree ? kTrue : kFalse; }
  void ClickUninstall() override { Command_uninstall_Click(run_.ctx); }

  std::vector<std::string> StatusMessages() const override { return run_.window.StatusMessages(); }
  // A button the handlers never set counts as off.
  bool Enabled(Button button) const override {
    const auto set = run_.window.buttonEnabled.find(button);
    return set != run_.window.buttonEnabled.end() && set->second;
  }
  bool Unloaded() const override { return run_.window.unloaded; }

  // Compares the whole map, so every button the handlers set must be in changed, with its last
  // value, and no button they left alone.
  void ExpectButtons(const std::map<Button, bool>& changed) const override {
    EXPECT_EQ(run_.window.buttonEnabled, changed);
  }
  // The ASSERT ends this helper when the label was never set, so back() is not reached on a
  // missing entry; only the latest caption and colour are compared.
  void ExpectLabel(StatusLabel label, const std::string& caption, Rgb colour) const override {
    const auto shown = run_.window.labels.find(label);
    ASSERT_NE(shown, run_.window.labels.end()) << "the label was never set";
    EXPECT_EQ(shown->second.back(), (ShownLabel{caption, colour}));
  }
  // Passes only if no label was set at all during the run.
  void ExpectLabelsUnchanged() const override { EXPECT_TRUE(run_.window.labels.empty()); }
  void ExpectRepainted(const std::vector<Button>& buttons) const override {
    EXPECT_EQ(run_.window.repaintedButtons, buttons);
  }
  // Fails if the terms were shown more than once or never.
  void ExpectTermsShownOnce(const std::string& url) const override {
    EXPECT_EQ(run_.window.termsShown, 1);
    EXPECT_EQ(run_.window.termsUrl, url);
  }

 private:
  HandlerRun run_;
};

}  // namespace

// Each scene started through StartLauncher in this test program gets a HandlerDriver.
std::unique_ptr<WorkflowDriver> StartLauncher(const LauncherStart& start) {
  return std::make_unique<HandlerDriver>(start);
}

}  // namespace pelk::test
