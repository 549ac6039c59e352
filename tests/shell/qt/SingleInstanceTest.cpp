#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <filesystem>

#include "core/Layout.h"
#include "platform/InstanceLock.h"
#include "shell/qt/modMain.h"
#include "support/TempDir.h"
#include "support/TestServices.h"

namespace pelk {
namespace {

// Waits until another process holds the folder's lock, without keeping it.
bool HeldByAnother(const std::string& folder) {
  return QTest::qWaitFor([&] { return InstanceLock::TryAcquire(folder) == nullptr; }, 10000);
}

// A copy of the real launcher in folder, under its file name on this system.
QString CopyOfLauncherIn(test::TempDir& folder) {
  const std::filesystem::path launcher = folder.Native(PELK_TEST_LAUNCHER);
  std::filesystem::copy_file(QCoreApplication::applicationDirPath().toStdString() + "/" + PELK_TEST_LAUNCHER,
                             launcher);
  return QString::fromStdString(launcher.string());
}

TEST(SingleInstanceTest, ASecondStartBesideARunningLauncherShowsOnlyTheBox) {
  test::TempDir autocad;
  autocad.Write("acad.exe", "stand-in");
  const QString launcher = CopyOfLauncherIn(autocad);
  QProcess first;
  first.start(launcher, {});
  ASSERT_TRUE(first.waitForStarted());
  ASSERT_TRUE(HeldByAnother(autocad.path()));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return autocad.Exists("Pelk-launcher.log") &&
               autocad.Read("Pelk-launcher.log").ends_with(" - Pelk is not installed in this work station.\r\n");
      },
      10000))
      << "the window's status lines go to the log beside it";

  test::TestServices sys;
  const Addresses addresses{layout::RepoFromHost("http://127.0.0.1:9"), "http://127.0.0.1:9/",
                            "http://127.0.0.1:9/", ""};
  EXPECT_EQ(modMain::Main(autocad.path(), addresses, sys.services), 0);

  EXPECT_EQ(sys.boxes.shown(), std::vector<test::ShownBox>(
                                   {{"Another instance of this program is still running.", 0,
                                     "Pelk Launcher"}}));
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "no window was created";
  EXPECT_EQ(first.state(), QProcess::Running) << "the first launcher is not disturbed";
  first.kill();
  first.waitForFinished();
}

// The window's boxes reach the log before they wait for the user, so a seat
// left with a box up still tells support what it said.
TEST(SingleInstanceTest, TheWindowWritesItsBoxToTheLogBeforeShowingIt) {
  test::TempDir folder;
  QProcess window;
  window.start(CopyOfLauncherIn(folder), {});
  ASSERT_TRUE(window.waitForStarted());

  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return folder.Exists("Pelk-launcher.log") &&
               folder.Read("Pelk-launcher.log").find(" - Box \"Pelk Launcher Folder Check\": Please position this "
                                                     "application inside your AutoCAD folder") != std::string::npos;
      },
      10000));
  EXPECT_EQ(window.state(), QProcess::Running) << "the box waits for the user";
  window.kill();
  window.waitForFinished();
}

}  // namespace
}  // namespace pelk
