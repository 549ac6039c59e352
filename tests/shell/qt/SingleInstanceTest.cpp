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

TEST(SingleInstanceTest, ASecondStartBesideARunningLauncherShowsOnlyTheBox) {
  test::TempDir autocad;
  autocad.Write("acad.exe", "stand-in");
  const std::filesystem::path launcher = autocad.Native(PELK_TEST_LAUNCHER);
  std::filesystem::copy_file(QCoreApplication::applicationDirPath().toStdString() + "/" + PELK_TEST_LAUNCHER,
                             launcher);
  QProcess first;
  first.start(QString::fromStdString(launcher.string()), {});
  ASSERT_TRUE(first.waitForStarted());
  ASSERT_TRUE(HeldByAnother(autocad.path()));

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

}  // namespace
}  // namespace pelk
