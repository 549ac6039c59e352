#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "InstalledAddon.h"
#include "UpdateScene.h"
#include "core/Layout.h"
#include "install/StagedPackage.h"
#include "support/FaultyFileSystem.h"

namespace pelk {
namespace {

using test::FaultyFileSystem;
using test::UpdateScene;
using Op = FaultyFileSystem::Op;

struct UpdateFault {
  const char* name;
  Op op;
  const char* pathInApp;  // after {App} and a backslash
  int nth;                // 0: every matching call
  bool oldFilesGone = true;
};
void PrintTo(const UpdateFault& c, std::ostream* out) { *out << c.name; }

class UpdateFaultTest : public ::testing::TestWithParam<UpdateFault> {};

// A fault at any step of an update leaves the old installation working, or
// the new one complete, or (only once the old files are being replaced) no
// revision file, after which a new Install / Update completes.
TEST_P(UpdateFaultTest, LeavesAWorkingOrRepairableInstallation) {
  UpdateScene scene;
  const auto app = scene.App();
  const auto beside = scene.Beside();
  FaultyFileSystem files;
  files.FailOn(GetParam().op, scene.app.path() + "\\" + GetParam().pathInApp, GetParam().nth);

  scene.RunUpdate(files);
  scene.CleanUpAsTheNextStartDoes();

  scene.ExpectWorkingOrRepairable(app, GetParam().oldFilesGone);
  EXPECT_EQ(scene.Beside(), beside);
  EXPECT_EQ(files.openFiles(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UpdateFaultTest,
    ::testing::Values(
        UpdateFault{"staging_folder_cannot_be_made", Op::kMakeFolder, StagedPackage::kFolderPrefix, 1},
        UpdateFault{"old_revision_file_cannot_be_deleted", Op::kDeleteFile, "Pelk\\revision", 0},
        UpdateFault{"an_old_file_cannot_be_deleted", Op::kDeleteFile, "Pelk\\tools\\draw.lsp", 0, false},
        UpdateFault{"old_loader_cannot_be_deleted", Op::kDeleteFile, "Support\\Pelk.lsp", 0},
        UpdateFault{"staged_files_cannot_be_moved", Op::kMoveInto, StagedPackage::kFolderPrefix, 0},
        UpdateFault{"package_cannot_be_deleted", Op::kDeleteFile, "Pelk.zip", 0},
        UpdateFault{"loader_copy_cannot_be_made", Op::kCopyToNewFile, "Support\\Pelk.lsp", 0},
        UpdateFault{"loader_cannot_be_renamed", Op::kRename, "Support\\Pelk.lsp", 0},
        UpdateFault{"script_copy_cannot_be_made", Op::kCopyToNewFile, "Support\\acad.lsp", 0},
        UpdateFault{"load_line_write_fails", Op::kWrite, "Support\\acad.lsp", 1},
        UpdateFault{"script_close_fails", Op::kClose, "Support\\acad.lsp", 0},
        UpdateFault{"script_cannot_be_renamed", Op::kRename, "Support\\acad.lsp", 0},
        UpdateFault{"revision_file_cannot_be_put_in_place", Op::kRename, "Pelk\\revision", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The update runs in a child process that is killed for real (SIGKILL) just
// before its nth change to the disk, for every n until it gets through.
TEST(KilledUpdateTest, EveryStepLeavesAWorkingOrRepairableInstallation) {
  int kills = 0;
  for (int change = 1; change < 200; ++change) {
    SCOPED_TRACE("killed before change " + std::to_string(change));
    UpdateScene scene;
    const auto app = scene.App();
    const auto beside = scene.Beside();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FaultyFileSystem files;
      files.KillAtChange(change);
      scene.RunUpdate(files);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      scene.ExpectRevision5Complete();
      break;
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ++kills;
    scene.CleanUpAsTheNextStartDoes();
    scene.ExpectWorkingOrRepairable(app);
    EXPECT_EQ(scene.Beside(), beside);
  }
  EXPECT_GT(kills, 10) << "the update makes its changes in steps";
}

// A small file system of its own, filled for real.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& folder) : folder_(folder) {
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=24m") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }

 private:
  std::string folder_;
  bool mounted_;
};

TEST(FullDiskTest, APackageThatDoesNotFitIsRejectedBeforeAnythingChanges) {
  UpdateScene scene;
  SmallDisk disk(scene.app.path());
  if (!disk.mounted()) GTEST_SKIP() << "no right to mount a tmpfs here";
  test::LayOutInstalledAddon(scene.app, 3, "(setq a 1)\r\n");
  std::string noise(12 << 20, '\0');
  std::mt19937 random(7);
  for (char& c : noise) c = static_cast<char>(random());
  std::vector<test::ZipEntry> entries = UpdateScene::SoundPackage();
  entries.push_back(test::StoredFile("Pelk/sub/noise.bin", noise));
  scene.Publish(entries);
  const auto app = scene.App();

  const std::vector<test::ShownBox> boxes = scene.RunUpdate(FileSystem::Default());

  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text.rfind("The downloaded package needs ", 0), 0u) << boxes[1].text;
  EXPECT_EQ(scene.App(), app);
}

}  // namespace
}  // namespace pelk
