#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PublishedPackage.h"
#include "WorkflowDriver.h"
#include "core/TermsAccepted.h"

namespace pelk::test {

// An AutoCAD folder without the add-on, the update server offering a
// revision, and a launcher started on them.
struct FirstInstallScene {
  explicit FirstInstallScene(int revision = 12, const std::optional<std::string>& script = std::nullopt) {
    app.Write("acad.exe", "stand-in");
    app.MakeFolder("Support");
    if (script) app.Write("Support/acad.lsp", *script);
    update.Publish(revision);
    TermsAccepted = kFalse;
    launcher = StartLauncher({app.path(), update.addresses(), FileSystem::Default()});
  }

  // Clicks Install / Update and answers Yes.
  void Click() {
    launcher->sys().boxes.Answer(box::kYes);
    launcher->ClickCheck();
  }

  const std::vector<ShownBox>& Boxes() const { return launcher->sys().boxes.shown(); }

  TempDir app;
  UpdateServer update;
  std::unique_ptr<WorkflowDriver> launcher;
};

}  // namespace pelk::test
