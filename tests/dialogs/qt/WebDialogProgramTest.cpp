/*
 * Runs the real web dialog program out of process and inspects processes through /proc. Each
 * test's constructor puts a marker naming this process and the test into PELK_DIALOG_TEST, which
 * programs started afterwards inherit, and MarkedProcesses finds them by searching each process's
 * environment. The tests check that the launcher never maps the web engine library, that the
 * viewer's program and engine processes go once the dialogs object is reset, that a modal terms
 * showing ends without an answer when they are killed, and that a missing or unrunnable program
 * file fails with kCannotCreateObject naming its path.
 */
#include <QCoreApplication>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/Layout.h"
#include "core/TermsAccepted.h"
#include "dialogs/qt/WebDialogs.h"
#include "loopback/LoopbackHttpServer.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "shell/qt/Form1.h"
#include "support/TempDir.h"
#include "support/TestServices.h"

namespace pelk {
namespace {

constexpr int kPageWaitMs = 60000;  // the web engine's first page starts its helper processes

// Reads to end of stream rather than by file size; a file that cannot be opened gives an empty
// string.
std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// /proc/self/maps lists every file mapped into this process, so a library name found there means
// it is loaded.
bool IsMapped(const std::string& library) { return ReadWhole("/proc/self/maps").find(library) != std::string::npos; }

// The processes, other than this one, whose environment holds marker: the
// web dialog program and the engine processes it starts inherit it.
std::vector<pid_t> MarkedProcesses(const std::string& marker) {
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Only all-digit entries under /proc are processes.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    // This process set the marker itself, so it is left out.
    if (pid == ::getpid()) continue;
    // The environment is NUL-separated entries, and a substring search still finds the whole
    // "NAME=value" text; an unreadable one reads as empty and never matches.
    const std::string environment = ReadWhole("/proc/" + name + "/environ");
    if (environment.find(marker) != std::string::npos) found.push_back(pid);
  }
  return found;
}

// The real web dialog program from the tests' folder, started for each
// showing, with a marker in its environment that finds it and its engine.
class WebDialogProgramTest : public ::testing::Test {
 protected:
  // Process id and test name keep runs and earlier tests' leftover processes from matching, e.g.
  // "PELK_DIALOG_TEST=4242-StartingTheLauncherLoadsNoWebEngine".
  WebDialogProgramTest() : marker("PELK_DIALOG_TEST=" + std::to_string(::getpid()) + "-" + Name()) {
    // Only the part after '=' becomes the value, so a child's entry reads exactly as marker.
    qputenv("PELK_DIALOG_TEST", QByteArray::fromStdString(marker.substr(marker.find('=') + 1)));
    owner.setGeometry(160, 160, 544, 280);
    owner.show();
    server.ServeBody("/index.html", "<html><head><title>Manual</title></head><body>Manual</body></html>", 200,
                     "text/html");
  }
  // Removed so programs started after this test do not carry its marker.
  ~WebDialogProgramTest() override { qunsetenv("PELK_DIALOG_TEST"); }

  static std::string Name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

  bool WaitForNoMarkedProcess() {
    return QTest::qWaitFor([&] { return MarkedProcesses(marker).empty(); }, 10000);
  }

  const std::string marker;
  QWidget owner;
  loopback::LoopbackHttpServer server;
};

TEST_F(WebDialogProgramTest, StartingTheLauncherLoadsNoWebEngine) {
  test::TempDir dir;
  test::TestServices sys;
  Form1 window(dir.path(), {layout::RepoFromHost("http://127.0.0.1:9"), "", "", ""}, sys.services);
  window.Load();
  window.show();
  QCoreApplication::processEvents();
  // Loading and showing the launcher alone must neither map the engine nor start a marked process.
  EXPECT_FALSE(IsMapped("libQt6WebEngineCore"));
  EXPECT_TRUE(MarkedProcesses(marker).empty());
}

TEST_F(WebDialogProgramTest, TheViewerRunsInItsOwnProgramAndLeavesNothingBehindWhenClosed) {
  std::unique_ptr<WebDialogs> dialogs = CreateWebDialogs(&owner);
  dialogs->SetViewerCaption("Online Documendation");
  dialogs->NavigateViewer(server.Url("/index.html"));
  dialogs->ShowViewer(false);

  // The request shows the program and its engine are up.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().empty(); }, kPageWaitMs))
      << "the page was never asked for";
  EXPECT_FALSE(MarkedProcesses(marker).empty());
  EXPECT_FALSE(IsMapped("libQt6WebEngineCore")) << "the engine must stay out of the launcher";

  // Destroying the dialogs must end the program and every engine process it started.
  dialogs.reset();
  EXPECT_TRUE(WaitForNoMarkedProcess()) << "the dialog program or an engine process outlived the dialog";
}

// A page that brings the engine down must not take the launcher with it:
// the modal showing ends as if the close box had been used.
TEST_F(WebDialogProgramTest, AModalShowingEndsWhenTheDialogProgramDies) {
  std::unique_ptr<WebDialogs> dialogs = CreateWebDialogs(&owner);
  // Set beforehand so an unchanged kTrue shows that no answer was given.
  TermsAccepted = kTrue;
  dialogs->SetTermsCaption("Terms of use");
  dialogs->NavigateTerms(server.Url("/index.html"));
  // poll runs every 10 ms inside the modal showing; once the page has been asked for it stops and
  // kills every marked process.
  auto* poll = new QTimer(&owner);
  QObject::connect(poll, &QTimer::timeout, poll, [&] {
    if (server.requests().empty()) return;
    poll->stop();
    for (pid_t pid : MarkedProcesses(marker)) ::kill(pid, SIGKILL);
  });
  poll->start(10);
  // If the page is never asked for, the processes are killed anyway so ShowTermsModal returns.
  QTimer::singleShot(kPageWaitMs, &owner, [&] {
    ADD_FAILURE() << "the dialog never asked for its page";
    for (pid_t pid : MarkedProcesses(marker)) ::kill(pid, SIGKILL);
  });

  dialogs->ShowTermsModal();

  EXPECT_EQ(TermsAccepted, kTrue) << "no answer was given";
  EXPECT_TRUE(WaitForNoMarkedProcess());
  // The shared flag goes back to kFalse for later tests.
  TermsAccepted = kFalse;
}

struct BrokenProgramCase {
  const char* name;
  const char* content;  // nullptr: no program file at all
};

class BrokenProgramTest : public ::testing::TestWithParam<BrokenProgramCase> {};

TEST_P(BrokenProgramTest, AShowingFailsNamingTheProgramsPath) {
  test::TempDir folder;
  // A null content leaves the folder without the program file; otherwise the file holds text that
  // cannot run.
  if (GetParam().content != nullptr) folder.Write("pelk-webdialog", GetParam().content);
  QWidget owner;
  const std::unique_ptr<WebDialogs> dialogs =
      CreateWebDialogs(&owner, HelperProgramChannels(QString::fromStdString(folder.path())));
  try {
    dialogs->SetViewerCaption("Online Documendation");
    dialogs->ShowViewer(true);
    // Reached only when the showing did not throw.
    FAIL() << "no failure";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), err::kCannotCreateObject);
    EXPECT_NE(error.description().find(folder.path() + "/pelk-webdialog"), std::string::npos)
        << error.description();
  }
}

INSTANTIATE_TEST_SUITE_P(Starting, BrokenProgramTest,
                         ::testing::Values(BrokenProgramCase{"program_missing", nullptr},
                                           BrokenProgramCase{"file_is_no_program", "not a program"}),
                         [](const ::testing::TestParamInfo<BrokenProgramCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pelk
