// Install / Update on an AutoCAD folder without the add-on, from the click to
// its last status line, without the window, so that it runs on every system
// the platform layer is built for.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "HandlerRun.h"
#include "InstalledAddon.h"
#include "PublishedPackage.h"
#include "core/TermsAccepted.h"
#include "files/TreeListing.h"
#include "install/CommandCheck.h"
#include "install/CommandUninstall.h"

namespace pelk {
namespace {

using test::ShownBox;

struct FirstInstallCase {
  const char* name;
  std::optional<std::string> scriptBefore;  // Support\acad.lsp, when there is one
  std::string scriptAfter;
};
void PrintTo(const FirstInstallCase& c, std::ostream* out) { *out << c.name; }

const FirstInstallCase kFirstInstallCases[] = {
    {"the_users_script_gets_the_load_line", "(setq a 1)\r\n", "(setq a 1)\r\n" + test::kLoadLine + "\r\n"},
    {"a_missing_script_is_created", std::nullopt, test::kLoadLine + "\r\n"},
};

// An AutoCAD folder without the add-on, the update server offering revision
// 12, and a launcher just started on them.
struct FirstInstallScene {
  FirstInstallScene() {
    app.Write("acad.exe", "stand-in");
    app.MakeFolder("Support");
    update.Publish(12);
  }

  // Clicks Install / Update and answers Yes.
  void Click() {
    run.sys.boxes.Answer(box::kYes);
    Command_Check_Click(run.ctx);
  }

  test::TempDir app;
  test::UpdateServer update;
  test::HandlerRun run{app.path(), update.addresses()};
};

class FirstInstallTest : public ::testing::TestWithParam<FirstInstallCase> {};

// The revision on the server is installed complete, its loader copied into
// Support and the load line registered, after one question and the terms.
TEST_P(FirstInstallTest, InstallsTheServersRevisionComplete) {
  FirstInstallScene scene;
  if (GetParam().scriptBefore) scene.app.Write("Support/acad.lsp", *GetParam().scriptBefore);
  const test::HandlerRun& run = scene.run;

  scene.Click();

  EXPECT_EQ(run.sys.boxes.shown(),
            std::vector<ShownBox>({{"Pelk revision 0012 available for download.\n\nDo you want to install now?", 68,
                                    "Server Check"}}));
  EXPECT_EQ(run.window.termsShown, 1);
  EXPECT_EQ(run.window.termsUrl, scene.update.repo() + "/terms.html");
  EXPECT_EQ(TermsAccepted, kFalse) << "taken for this install only";
  const std::string loader = "(princ \"Pelk r0012\")\r\n";
  EXPECT_EQ(test::TreeContent(scene.app.path()),
            (std::map<std::string, std::string>{
                {"Pelk/", "<folder>"},
                {"Pelk/Pelk.lsp", loader},
                {"Pelk/files",
                 "\\Pelk\\r0012\\command.lsp\r\n\\Pelk\\r0012\\\r\n\\Pelk\\Pelk.lsp\r\n\\Pelk\\revision\r\n"},
                {"Pelk/r0012/", "<folder>"},
                {"Pelk/r0012/command.lsp", "(defun c:r0012 () (princ))\r\n"},
                {"Pelk/revision", "12\r\n"},
                {"Support/", "<folder>"},
                {"Support/Pelk.lsp", loader},
                {"Support/acad.lsp", GetParam().scriptAfter},
                {"acad.exe", "stand-in"},
            }))
      << "no package, staging folder or temporary file is left";
  EXPECT_EQ(run.window.StatusMessages(),
            std::vector<std::string>({"Pelk revision 0012 installed successfully.",
                                      "File association completed successfully!", "Associating .lsp files ...",
                                      "Files unpacked successfully", "Unpacking files ...",
                                      "File list file (files) missing. Unable to delete files.",
                                      "Files downloaded successfully", "Downloading files ...",
                                      "Pelk revision 0012 currently available.", "Latest revision on update server: 12",
                                      "Accessing update server ...", "Getting server revision number ...",
                                      "Internet line is active and unblocked.", "Checking internet connection ...",
                                      "AutoCAD is not loaded, installation can proceed.",
                                      "Checking if AutoCAD is now running ..."}));
  EXPECT_EQ(run.window.buttonEnabled, (std::map<Button, bool>{{Button::Info, true},
                                                              {Button::Check, false},
                                                              {Button::Uninstall, false},
                                                              {Button::Run, true}}));
  EXPECT_FALSE(run.window.unloaded);
}

INSTANTIATE_TEST_SUITE_P(Scripts, FirstInstallTest, ::testing::ValuesIn(kFirstInstallCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing was changed, so the launcher stays open for another try.
TEST(FirstInstallDownloadTest, AFailedDownloadIsOneBoxAndTheNextClickInstalls) {
  FirstInstallScene scene;
  std::filesystem::remove(scene.update.folder.Native("Pelk.zip"));
  const auto before = test::TreeContent(scene.app.path());
  test::HandlerRun& run = scene.run;

  scene.Click();

  const std::string url = scene.update.repo() + "/Pelk.zip";
  const std::string path = scene.app.path() + "\\Pelk.zip";
  ASSERT_EQ(run.sys.boxes.shown().size(), 2u) << "the question and the failure, nothing after it";
  EXPECT_EQ(run.sys.boxes.shown()[1],
            ShownBox({"Downloading: " + url + "\n\nSaving to: " + path +
                          "\n\nThe download failed: the server answered 404 Not Found.\n\nError No: 404",
                      16, "URL2File Error"}));
  EXPECT_EQ(run.window.StatusMessages().front(), "Downloading failed.");
  EXPECT_EQ(test::TreeContent(scene.app.path()), before) << "no package or partial file is left";
  EXPECT_FALSE(run.window.unloaded);
  EXPECT_EQ(run.window.buttonEnabled, (std::map<Button, bool>{{Button::Info, true},
                                                              {Button::Check, true},
                                                              {Button::Uninstall, false},
                                                              {Button::Run, true}}));

  scene.update.Publish(12);
  scene.Click();

  EXPECT_EQ(run.window.StatusMessages().front(), "Pelk revision 0012 installed successfully.");
  EXPECT_EQ(scene.app.Read("Pelk/revision"), "12\r\n");
}

// What the package's file list names is all the install put in, so the
// uninstall at the next start takes it all out again.
TEST(FirstInstallThenUninstallTest, LeavesTheFolderAsItWas) {
  FirstInstallScene scene;
  const auto before = test::TreeContent(scene.app.path());
  scene.Click();
  ASSERT_EQ(scene.app.Read("Pelk/revision"), "12\r\n");
  test::HandlerRun nextStart(scene.app.path());
  nextStart.ctx.state.InstalledRevision = 12;
  nextStart.sys.boxes.Answer(box::kYes);

  Command_uninstall_Click(nextStart.ctx);

  EXPECT_EQ(nextStart.sys.boxes.shown().size(), 1u) << "the confirmation alone";
  EXPECT_EQ(nextStart.window.StatusMessages().front(), "Pelk uninstalled successfully.");
  EXPECT_EQ(test::TreeContent(scene.app.path()), before);
}

// The server may announce a revision below 1, which the question shows, but
// no package of such a revision is installed.
TEST(FirstInstallRevisionTest, ABelowOneIsRefusedAndChangesNothing) {
  FirstInstallScene scene;
  scene.update.Publish(-5);
  const auto before = test::TreeContent(scene.app.path());

  scene.Click();

  EXPECT_EQ(scene.run.sys.boxes.shown(),
            std::vector<ShownBox>(
                {{"Pelk revision -0005 available for download.\n\nDo you want to install now?", 68, "Server Check"},
                 {"The downloaded package holds Pelk revision -0005, but revisions start at 0001.", 16,
                  "Package Check"}}));
  EXPECT_EQ(test::TreeContent(scene.app.path()), before) << "Pelk.zip gone, nothing installed";
  EXPECT_FALSE(scene.run.window.unloaded);
  EXPECT_TRUE(scene.run.window.buttonEnabled[Button::Run]);
}

}  // namespace
}  // namespace pelk
