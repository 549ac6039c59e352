// Install / Update on an AutoCAD folder without the add-on, through the
// handlers alone: a failed download and the next click, a refused revision,
// and the uninstall at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "FirstInstallScene.h"
#include "files/TreeListing.h"

namespace pelk {
namespace {

using test::FirstInstallScene;
using test::ShownBox;

// Nothing was changed, so the launcher stays open for another try.
TEST(FirstInstallDownloadTest, AFailedDownloadIsOneBoxAndTheNextClickInstalls) {
  FirstInstallScene scene;
  std::filesystem::remove(scene.update.folder.Native("Pelk.zip"));
  const auto before = test::TreeContent(scene.app.path());
  test::WorkflowDriver& launcher = *scene.launcher;

  scene.Click();

  const std::string url = scene.update.repo() + "/Pelk.zip";
  const std::string path = scene.app.path() + "\\Pelk.zip";
  ASSERT_EQ(scene.Boxes().size(), 2u) << "the question and the failure, nothing after it";
  EXPECT_EQ(scene.Boxes()[1],
            ShownBox({"Downloading: " + url + "\n\nSaving to: " + path +
                          "\n\nThe download failed: the server answered 404 Not Found.\n\nError No: 404",
                      16, "URL2File Error"}));
  EXPECT_EQ(launcher.StatusMessages().front(), "Downloading failed.");
  EXPECT_EQ(test::TreeContent(scene.app.path()), before) << "no package or partial file is left";
  EXPECT_FALSE(launcher.Unloaded());
  launcher.ExpectButtons(
      {{Button::Info, true}, {Button::Check, true}, {Button::Uninstall, false}, {Button::Run, true}});

  scene.update.Publish(12);
  scene.Click();

  EXPECT_EQ(launcher.StatusMessages().front(), "Pelk revision 0012 installed successfully.");
  EXPECT_EQ(scene.app.Read("Pelk/revision"), "12\r\n");
}

// What the package's file list names is all the install put in, so the
// uninstall at the next start takes it all out again.
TEST(FirstInstallThenUninstallTest, LeavesTheFolderAsItWas) {
  FirstInstallScene scene;
  const auto before = test::TreeContent(scene.app.path());
  scene.Click();
  ASSERT_EQ(scene.app.Read("Pelk/revision"), "12\r\n");
  const auto nextStart =
      test::StartLauncher({scene.app.path(), scene.update.addresses(), FileSystem::Default(), 12});
  nextStart->sys().boxes.Answer(box::kYes);

  nextStart->ClickUninstall();

  EXPECT_EQ(nextStart->sys().boxes.shown().size(), 1u) << "the confirmation alone";
  EXPECT_EQ(nextStart->StatusMessages().front(), "Pelk uninstalled successfully.");
  EXPECT_EQ(test::TreeContent(scene.app.path()), before);
}

// The server may announce a revision below 1, which the question shows, but
// no package of such a revision is installed.
TEST(FirstInstallRevisionTest, ABelowOneIsRefusedAndChangesNothing) {
  FirstInstallScene scene;
  scene.update.Publish(-5);
  const auto before = test::TreeContent(scene.app.path());

  scene.Click();

  EXPECT_EQ(scene.Boxes(),
            std::vector<ShownBox>(
                {{"Pelk revision -0005 available for download.\n\nDo you want to install now?" +
                     scene.update.QuestionDetails(),
                 68, "Server Check"},
                 {"The downloaded package holds Pelk revision -0005, but revisions start at 0001.", 16,
                  "Package Check"}}));
  EXPECT_EQ(test::TreeContent(scene.app.path()), before) << "Pelk.zip gone, nothing installed";
  EXPECT_FALSE(scene.launcher->Unloaded());
  EXPECT_TRUE(scene.launcher->Enabled(Button::Run));
}

}  // namespace
}  // namespace pelk
