/*
 * Runs the built launcher as a child process without the window, once for each case and each
 * display setting. Every case gets a fresh Seat, which holds an AutoCAD folder, a scratch working
 * folder and a loopback update server whose package is signed with the Seat's key. The case's
 * setUp shapes the Seat, and Run places the launcher and starts it with the case's arguments and
 * an environment built for that display. The test then checks the exit code, the revision file,
 * the last status line on standard output, standard error, that each status line also reached the
 * log, and that no Pelk.zip is left. A separate test plants a symbolic link where the log would
 * go.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "install/InstalledAddon.h"
#include "install/PublishedPackage.h"
#include "platform/InstanceLock.h"
#include "support/NamedProcess.h"
#include "support/PlacedLauncher.h"
#include "support/ProgramRun.h"
#include "support/SignedPackages.h"
#include "support/SymbolicLink.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;

// An AutoCAD folder with a launcher in it, an update server offering a
// package signed with the launcher's key, and whatever a case adds.
struct Seat {
  // The folder the launcher is placed in and works on.
  test::TempDir autocad;
  // The working folder of the run, and home for files and processes that must not be inside the
  // AutoCAD folder.
  test::TempDir scratch;
  test::UpdateServer update;
  // The key the launcher is told to trust; Publish signs with it unless a case passes another key.
  test::TestKey key = test::MakeTestKey();
  // While set, a process named acad.exe keeps running, so the launcher sees AutoCAD as running.
  std::unique_ptr<test::NamedProcess> acad;
  // While held, the folder's instance lock belongs to this test and not to the launcher.
  std::unique_ptr<InstanceLock> otherLauncher;

  // Publishes the package for revision, then writes its minisign signature by signer, with a
  // trusted comment naming the revision.
  void Publish(int revision, const test::TestKey& signer) {
    update.Publish(revision);
    update.folder.Write("Pelk.zip.minisig",
                        test::SignatureFileFor(update.folder.Native("Pelk.zip").string(), signer,
                                               "Pelk revision " + std::to_string(revision) + ", test"));
  }
  void Publish(int revision) { Publish(revision, key); }
  void Installed(int revision) { test::LayOutInstalledAddon(autocad, revision); }
  // An AutoCAD folder without the addon: an acad.exe and a Support folder.
  void Empty() {
    autocad.Write("acad.exe", "stand-in");
    autocad.MakeFolder("Support");
  }
  // Returns the revision file exactly as written, CRLF included (for example "3\r\n"), so the
  // cases can also check its line end.
  std::string Revision() const {
    return autocad.Exists("Pelk/revision") ? autocad.Read("Pelk/revision") : "not installed";
  }
};

// The launcher built into the program, copied with its modules into the
// AutoCAD folder: the loopback one, whose server a test chooses, or the
// real one, whose addresses are compiled in.
enum class Program { Loopback, Real };

// Chooses which built program is copied into the AutoCAD folder.
std::string Place(Program program, const test::TempDir& autocad) {
  return test::PlaceLauncher(program == Program::Real ? "pelk-launcher" : "loopback_launcher", autocad.path());
}

// How the run sees a display: variables removed from the environment, then "NAME=value" entries
// added.
struct Display {
  const char* name;
  std::vector<std::string> unset;
  std::vector<std::string> set;
};

const Display kOffscreen{"Offscreen", {"DISPLAY", "WAYLAND_DISPLAY"}, {"QT_QPA_PLATFORM=offscreen"}};
// Even the Qt platform variable is removed, so the run has nothing to show a window on and must
// still finish.
const Display kNoDisplay{"NoDisplayAtAll", {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}};

struct UnattendedCase {
  const char* name;
  std::function<void(Seat&)> setUp;
  std::vector<std::string> arguments;
  // Exit codes the table expects: 0 nothing left to do, 10 an update on offer after --check, 2 a
  // usage error, 3 and 4 a refused run, 1 an error report.
  int exitCode;
  std::string revisionAfter;  // the first line of Pelk\revision as the file holds it, or "not installed"
  std::string lastStatus;     // the last status line's message; empty: none is expected
  std::string errPart;        // a part of standard error; empty: standard error stays empty
  // Cases with Program::Real use the addresses compiled into the program; the loopback settings
  // Run adds do not point them at this Seat's server.
  Program program = Program::Loopback;
};

// gtest prints the case by its name and not as raw bytes.
void PrintTo(const UnattendedCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(const Display& d, std::ostream* out) { *out << d.name; }

const std::vector<std::string> kUpdate{"--update", "--accept-terms"};
const std::vector<std::string> kUninstall{"--uninstall", "--yes"};

const UnattendedCase kCases[] = {
    {"CheckFindsTheUpdateOnOffer", [](Seat& s) { s.Installed(3), s.Publish(5); }, {"--check"}, 10, "3\r\n",
     "Pelk revision 0005 currently available.", ""},
    {"CheckFindsAFirstInstallOnOffer", [](Seat& s) { s.Empty(), s.Publish(5); }, {"--check"}, 10,
     "not installed", "Pelk revision 0005 currently available.", ""},
    {"CheckWhenUpToDateHasNothingToDo", [](Seat& s) { s.Installed(5), s.Publish(5); }, {"--check"}, 0, "5\r\n",
     "Pelk revision 0005 currently available.", ""},
    {"TheStartFinishesWhatAnInterruptedRunLeft",
     [](Seat& s) { s.Installed(5), s.Publish(5), s.autocad.Write("Pelk.zip", "part of a package"); }, {"--check"}, 0,
     "5\r\n", "Pelk revision 0005 currently available.", ""},
    {"UpdateInstallsTheSignedRevisionOnOffer", [](Seat& s) { s.Installed(3), s.Publish(5); }, kUpdate, 0, "5\r\n",
     "Pelk revision 0005 installed successfully.", ""},
    {"UpdateOnAFolderWithoutTheAddonInstallsIt", [](Seat& s) { s.Empty(), s.Publish(5); }, kUpdate, 0, "5\r\n",
     "Pelk revision 0005 installed successfully.", ""},
    {"UpdateWhenUpToDateHasNothingToDo", [](Seat& s) { s.Installed(5), s.Publish(5); }, kUpdate, 0, "5\r\n",
     "Pelk revision 0005 currently available.", ""},
    {"UpdateRefusesAPackageSignedByAnotherKey",
     [](Seat& s) { s.Installed(3), s.Publish(5, test::MakeTestKey()); }, kUpdate, 3, "3\r\n",
     "Package signature check failed.", "Package Check: "},
    {"UpdateRefusedWhenTheServerNamesNoRevision",
     [](Seat& s) { s.Installed(3), s.update.PublishRevisionText("none"); }, kUpdate, 3, "3\r\n",
     "Update server is currently offline.", "Server Offline: Remore servers is currently off line!"},
    {"UpdateRefusedWhenTheTermsCannotBeLoaded",
     [](Seat& s) { s.Installed(3), s.Publish(5), fs::remove(s.update.folder.Native("terms.html")); }, kUpdate, 3,
     "3\r\n", "Pelk revision 0005 currently available.", "could not be loaded (the server answered 404)"},
    {"UpdateRefusedWhileAutoCadRuns",
     [](Seat& s) {
       // The comma operator runs both calls in order.
       s.Installed(3), s.Publish(5);
       // acad.exe runs from scratch, outside the AutoCAD folder.
       s.acad = std::make_unique<test::NamedProcess>(s.scratch.path(), "acad.exe");
     },
     kUpdate, 4, "3\r\n", "AutoCAD is running! Close AutoCAD to continue!", "Unable to Continue: "},
    {"AnotherLauncherOnTheFolderRefusesTheRun",
     [](Seat& s) { s.Installed(3), s.otherLauncher = InstanceLock::TryAcquire(s.autocad.path()); }, kUninstall, 4,
     "3\r\n", "", "Another instance of this program is still running."},
    {"AnUnreadableInstalledRevisionEndsInTheErrorReport",
     [](Seat& s) { s.Installed(3), s.autocad.Write("Pelk/revision", "three\r\n"); }, {"--check"}, 1,
     "three\r\n", "", "Form_Load: Error #13"},
    {"UninstallRemovesTheAddon", [](Seat& s) { s.Installed(3); }, kUninstall, 0, "not installed",
     "Pelk uninstalled successfully.", "", Program::Real},
    {"AnUninstallThatLeavesFilesBehindFails",
     [](Seat& s) { s.Installed(3), s.autocad.Write("Pelk/files", s.autocad.Read("Pelk/files") + "\\acad.exe\r\n"); },
     kUninstall, 1, "not installed", "Pelk uninstalled successfully.",
     "Uninstalling Pelk: Some files could not be deleted from the Pelk folder.", Program::Real},
    {"UninstallWithNothingInstalledHasNothingToDo", [](Seat& s) { s.Empty(); }, kUninstall, 0, "not installed",
     "Nothing to uninstall.", "", Program::Real},
    {"WithoutAcadExeNothingIsDone", [](Seat&) {}, kUpdate, 3, "not installed", "acad.exe not found in ",
     "Nothing was done: acad.exe is not in ", Program::Real},
    {"UpdateWithoutAcceptTermsSaysWhereTheTermsAre", [](Seat& s) { s.Installed(3); }, {"--update"}, 2, "3\r\n", "",
     "--update needs --accept-terms: read the terms at http://", Program::Real},
    {"UninstallWithoutYesIsAUsageError", [](Seat& s) { s.Installed(3); }, {"--uninstall"}, 2, "3\r\n", "",
     "--uninstall needs --yes", Program::Real},
    {"AnUnknownArgumentIsAUsageError", [](Seat& s) { s.Installed(3); }, {"--update", "--force"}, 2, "3\r\n", "",
     "Unknown argument: --force", Program::Real},
    {"HelpPrintsTheUsage", [](Seat& s) { s.Installed(3); }, {"--help"}, 0, "3\r\n", "", "", Program::Real},
};

// "hh:mm:ss - message" lines of out, oldest first, without their stamps.
std::vector<std::string> StatusMessages(const std::string& out) {
  // Keeps only lines that start with an "hh:mm:ss - " stamp; any other output is skipped.
  static const std::regex kStatus("^\\d\\d:\\d\\d:\\d\\d - (.*)$");
  std::vector<std::string> messages;
  std::istringstream lines(out);
  std::smatch match;
  for (std::string line; std::getline(lines, line);) {
    // match[1] is the message without its stamp.
    if (std::regex_match(line, match, kStatus)) messages.push_back(match[1]);
  }
  return messages;
}

class UnattendedLauncherTest : public ::testing::TestWithParam<std::tuple<UnattendedCase, Display>> {
 protected:
  // Places the case's program, takes the current environment, removes the display's variables and
  // adds its settings, then adds the loopback settings naming this Seat's server and public key.
  // The program runs in scratch.
  test::ProgramOutcome Run(const UnattendedCase& c, const Display& display) {
    const std::string launcher = Place(c.program, seat.autocad);
    std::vector<std::string> environment = test::EnvironmentWithout(display.unset);
    environment.insert(environment.end(), display.set.begin(), display.set.end());
    const std::vector<std::string> settings =
        test::LoopbackLauncherSettings(seat.update.server.Url(""), seat.key.publicLine);
    environment.insert(environment.end(), settings.begin(), settings.end());
    return test::RunProgram(launcher, c.arguments, environment, seat.scratch.path());
  }

  Seat seat;
};

TEST_P(UnattendedLauncherTest, EndsWithItsExitCodeAndTellsWhatHappened) {
  const auto& [c, display] = GetParam();
  c.setUp(seat);

  const test::ProgramOutcome outcome = Run(c, display);

  // On a wrong code, the failure message shows both output streams.
  EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.out << outcome.err;
  EXPECT_EQ(seat.Revision(), c.revisionAfter);
  const std::vector<std::string> messages = StatusMessages(outcome.out);
  if (c.lastStatus.empty()) {
    EXPECT_TRUE(messages.empty()) << outcome.out;
  } else {
    ASSERT_FALSE(messages.empty()) << outcome.out;
    // A prefix is enough, so a case can leave out a path that follows, as in "acad.exe not found
    // in ".
    EXPECT_TRUE(messages.back().starts_with(c.lastStatus)) << outcome.out;
  }
  if (c.errPart.empty()) {
    EXPECT_EQ(outcome.err, "");
  } else {
    EXPECT_NE(outcome.err.find(c.errPart), std::string::npos) << outcome.err;
  }
  // Every status line the run printed is in the log too.
  const std::string log = seat.autocad.Exists("Pelk-launcher.log") ? seat.autocad.Read("Pelk-launcher.log") : "";
  for (const std::string& message : messages) {
    EXPECT_NE(log.find(" - " + message + "\r\n"), std::string::npos) << message << "\n" << log;
  }
  // No case may leave a package in the AutoCAD folder, including the case that starts with a
  // partial one.
  EXPECT_FALSE(seat.autocad.Exists("Pelk.zip"));
}

// Combine crosses the 21 cases with the two displays, 42 tests, named like
// CheckFindsTheUpdateOnOffer_Offscreen.
INSTANTIATE_TEST_SUITE_P(Cases, UnattendedLauncherTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(kOffscreen, kNoDisplay)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST(UnattendedLauncherLogTest, ALinkPlantedAtTheLogsNameIsNotFollowedAndTheUpdateStillCompletes) {
  // Skipped where the system cannot make symbolic links.
  PELK_SKIP_WITHOUT_SYMBOLIC_LINKS();
  Seat seat;
  seat.Installed(3);
  seat.Publish(5);
  seat.scratch.Write("target", "not the launcher's");
  // The log's name in the AutoCAD folder is a link to a file in scratch; after the run, that file
  // must still hold what it held before.
  test::MakeSymbolicLink(seat.scratch.Native("target"), seat.autocad.Native("Pelk-launcher.log"));
  const std::string launcher = Place(Program::Loopback, seat.autocad);
  // No display at all, so this runs the same way the NoDisplayAtAll cases do.
  std::vector<std::string> environment = test::EnvironmentWithout(kNoDisplay.unset);
  environment.push_back("PELK_TEST_UPDATE_HOST=" + seat.update.server.Url(""));
  environment.push_back("PELK_TEST_UPDATE_KEY=" + seat.key.publicLine);

  const test::ProgramOutcome outcome = test::RunProgram(launcher, kUpdate, environment, seat.scratch.path());

  EXPECT_EQ(outcome.exitCode, 0) << outcome.out << outcome.err;
  EXPECT_EQ(seat.Revision(), "5\r\n");
  EXPECT_EQ(seat.scratch.Read("target"), "not the launcher's");
  int notices = 0;
  for (const std::string& message : StatusMessages(outcome.out)) {
    // Each matching message adds true, counted as 1.
    notices += message.starts_with("The log could not be written, the launcher goes on without it:");
  }
  // Exactly one notice, not one for every status line that could not be logged.
  EXPECT_EQ(notices, 1) << outcome.out;
}

}  // namespace
}  // namespace pelk
