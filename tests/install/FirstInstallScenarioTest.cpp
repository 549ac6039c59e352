// Install / Update on an AutoCAD folder without the add-on, from the click to
// its last status line, through the driver this program is built with.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "InstalledAddon.h"
#include "FirstInstallScene.h"
#include "core/TermsAccepted.h"
#include "files/TreeListing.h"

namespace pelk {
namespace {

using test::FirstInstallScene;
using test::ShownBox;

// One first install: the revision on the server, the user's script before, and the script expected
// after.
struct FirstInstallCase {
  const char* name;
  int revision;                             // on the server
  std::optional<std::string> scriptBefore;  // Support\acad.lsp, when there is one
  std::string scriptAfter;
};
// Makes gtest print the case name.
void PrintTo(const FirstInstallCase& c, std::ostream* out) { *out << c.name; }

// Covers appending the load line after the user's own text and creating acad.lsp with the load
// line alone.
const FirstInstallCase kFirstInstallCases[] = {
    {"the_users_script_gets_the_load_line", 12, "(setq a 1)\r\n", "(setq a 1)\r\n" + test::kLoadLine + "\r\n"},
    {"a_missing_script_is_created", 3, std::nullopt, test::kLoadLine + "\r\n"},
};

class FirstInstallTest : public ::testing::TestWithParam<FirstInstallCase> {};

// The revision on the server is installed complete, its loader copied into
// Support and the load line registered, after one question and the terms.
TEST_P(FirstInstallTest, InstallsTheServersRevisionComplete) {
  FirstInstallScene scene(GetParam().revision, GetParam().scriptBefore);
  // Zero-padded to four digits: 12 becomes "0012" and 3 becomes "0003". Eight bytes hold that plus
  // the terminator.
  char tag[8];
  std::snprintf(tag, sizeof tag, "%04d", GetParam().revision);
  const std::string revision = std::to_string(GetParam().revision);
  test::WorkflowDriver& launcher = *scene.launcher;

  scene.Click();

  // The question is the only box shown, so no failure box appears.
  EXPECT_EQ(scene.Boxes(), std::vector<ShownBox>({{std::string("Pelk revision ") + tag +
                                                       " available for download.\n\nDo you want to install now?" +
                                                       scene.update.QuestionDetails(),
                                                   68, "Server Check"}}));
  launcher.ExpectTermsShownOnce(scene.update.repo() + "/terms.html");
  // The acceptance is reset after the install.
  EXPECT_EQ(TermsAccepted, kFalse) << "taken for this install only";
  const std::string loader = std::string("(princ \"Pelk r") + tag + "\")\r\n";
  const std::string folder = std::string("Pelk/r") + tag + "/";
  // The whole tree is compared. The files list names each installed path with backslashes, one per
  // CR LF line, and includes the revision folder itself with a trailing backslash.
  EXPECT_EQ(test::TreeContent(scene.app.path()),
            (std::map<std::string, std::string>{
                {"Pelk/", "<folder>"},
                {"Pelk/Pelk.lsp", loader},
                {"Pelk/files", std::string("\\Pelk\\r") + tag + "\\command.lsp\r\n\\Pelk\\r" + tag +
                                   "\\\r\n\\Pelk\\Pelk.lsp\r\n\\Pelk\\revision\r\n"},
                {folder, "<folder>"},
                {folder + "command.lsp", std::string("(defun c:r") + tag + " () (princ))\r\n"},
                {"Pelk/revision", revision + "\r\n"},
                {"Support/", "<folder>"},
                {"Support/Pelk.lsp", loader},
                {"Support/acad.lsp", GetParam().scriptAfter},
                {"acad.exe", "stand-in"},
            }))
      << "no package, staging folder or temporary file is left";
  // Newest first. The missing file list is expected here because a first install has no earlier
  // list to delete by.
  EXPECT_EQ(launcher.StatusMessages(),
            std::vector<std::string>({std::string("Pelk revision ") + tag + " installed successfully.",
                                      "File association completed successfully!", "Associating .lsp files ...",
                                      "Files unpacked successfully", "Unpacking files ...",
                                      "File list file (files) missing. Unable to delete files.",
                                      "Files downloaded successfully", "Downloading files ...",
                                      std::string("Pelk revision ") + tag + " currently available.",
                                      "Latest revision on update server: " + revision,
                                      "Accessing update server ...", "Getting server revision number ...",
                                      "Internet line is active and unblocked.", "Checking internet connection ...",
                                      "AutoCAD is not loaded, installation can proceed.",
                                      "Checking if AutoCAD is now running ..."}));
  // After the install, Check and Uninstall stay disabled.
  launcher.ExpectButtons(
      {{Button::Info, true}, {Button::Check, false}, {Button::Uninstall, false}, {Button::Run, true}});
  launcher.ExpectLabel(StatusLabel::Net, "On", kPureGreen);
  launcher.ExpectLabel(StatusLabel::Server, "On", kPureGreen);
  // One pause of 1000, as the extraction records after success.
  EXPECT_EQ(launcher.sys().pause.pauses, std::vector<int>({1000}));
  EXPECT_FALSE(launcher.Unloaded());
  // The state still holds 0 after the install.
  EXPECT_EQ(launcher.context().state.InstalledRevision, 0) << "not read again";
}

INSTANTIATE_TEST_SUITE_P(PELK_WORKFLOW_DRIVER, FirstInstallTest, ::testing::ValuesIn(kFirstInstallCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
