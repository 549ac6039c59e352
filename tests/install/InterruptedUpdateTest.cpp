#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sys/mount.h>
#include <sys/stat.h>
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
  const char* title = "Pelk Update";
  bool loadLineMissing = false;  // so that the update writes acad.lsp
};
void PrintTo(const UpdateFault& c, std::ostream* out) { *out << c.name; }

class UpdateFaultTest : public ::testing::TestWithParam<UpdateFault> {};

ino_t FileNumber(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_ino;
}

// A fault at any step of an update leaves the old installation byte for
// byte, with one box that names what failed; the launcher stays open.
TEST_P(UpdateFaultTest, LeavesTheOldInstallationAsItWas) {
  UpdateScene scene;
  if (GetParam().loadLineMissing) scene.app.Write("Support/acad.lsp", "(setq a 1)\r\n");
  const auto script = scene.app.Native("Support/acad.lsp");
  std::filesystem::permissions(script, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const ino_t scriptFile = FileNumber(script);
  const auto app = scene.App();
  const auto beside = scene.Beside();
  FaultyFileSystem files;
  files.FailOn(GetParam().op, scene.app.path() + "\\" + GetParam().pathInApp, GetParam().nth);

  const std::vector<test::ShownBox> boxes = scene.RunUpdate(files);
  scene.CleanUpAsTheNextStartDoes();

  EXPECT_EQ(scene.App(), app);
  EXPECT_EQ(std::filesystem::status(script).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  if (!GetParam().loadLineMissing) {
    EXPECT_EQ(FileNumber(script), scriptFile) << "a script the update did not write is never replaced";
  }
  EXPECT_EQ(scene.Beside(), beside);
  EXPECT_EQ(files.openFiles(), 0);
  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
  EXPECT_EQ(boxes[1].title, GetParam().title);
  EXPECT_EQ(boxes[1].style, 16);
  EXPECT_NE(boxes[1].text.find("injected fault"), std::string::npos) << boxes[1].text;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UpdateFaultTest,
    ::testing::Values(
        UpdateFault{"staging_folder_cannot_be_made", Op::kMakeFolder, StagedPackage::kFolderPrefix, 1,
                    "Command_Check_Click"},
        UpdateFault{"journal_cannot_be_written", Op::kCreateNewFile, StagedPackage::kFolderPrefix, 1},
        UpdateFault{"old_revision_file_cannot_be_moved_aside", Op::kRename, "Pelk\\revision", 1},
        UpdateFault{"an_old_file_cannot_be_moved_aside", Op::kRename, "Pelk\\tools\\draw.lsp", 0},
        UpdateFault{"an_old_folder_cannot_be_removed", Op::kRemoveFolder, "Pelk\\tools\\icons", 0},
        UpdateFault{"old_loader_cannot_be_moved_aside", Op::kRename, "Support\\Pelk.lsp", 1},
        UpdateFault{"script_cannot_be_backed_up", Op::kCopyToNewFile, StagedPackage::kFolderPrefix, 0},
        UpdateFault{"moving_in_cannot_be_marked", Op::kCreateNewFile, StagedPackage::kFolderPrefix, 2},
        UpdateFault{"staged_files_cannot_be_moved", Op::kMoveInto, StagedPackage::kFolderPrefix, 1},
        UpdateFault{"package_cannot_be_deleted", Op::kDeleteFile, "Pelk.zip", 0},
        UpdateFault{"loader_copy_cannot_be_made", Op::kCopyToNewFile, "Support\\Pelk.lsp", 0},
        UpdateFault{"loader_cannot_be_renamed", Op::kRename, "Support\\Pelk.lsp", 2},
        UpdateFault{"script_copy_cannot_be_made", Op::kCopyToNewFile, "Support\\acad.lsp", 0, "Pelk Update", true},
        UpdateFault{"load_line_write_fails", Op::kWrite, "Support\\acad.lsp", 1, "Pelk Update", true},
        UpdateFault{"script_close_fails", Op::kClose, "Support\\acad.lsp", 0, "Pelk Update", true},
        UpdateFault{"script_cannot_be_renamed", Op::kRename, "Support\\acad.lsp", 1, "Pelk Update", true},
        UpdateFault{"revision_file_cannot_be_put_in_place", Op::kRename, "Pelk\\revision", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// When the roll back itself fails, the error report says so and the next
// start finishes the roll back from the journal.
TEST(UpdateFaultTest, ARollBackThatFailsIsFinishedByTheNextStart) {
  UpdateScene scene;
  const auto app = scene.App();
  FaultyFileSystem files;
  files.FailOn(Op::kCreateNewFile, scene.app.path() + "\\" + StagedPackage::kFolderPrefix, 2);
  files.FailOn(Op::kMoveInto, scene.app.path() + "\\" + StagedPackage::kFolderPrefix);

  const std::vector<test::ShownBox> boxes = scene.RunUpdate(files);
  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
  EXPECT_EQ(boxes[1].title, "Command_Check_Click");
  EXPECT_FALSE(scene.app.Exists("Pelk/revision")) << "neither revision counts as installed meanwhile";
  scene.CleanUpAsTheNextStartDoes();

  EXPECT_EQ(scene.App(), app);
}

using SceneStep = std::function<void(UpdateScene& scene)>;

// Runs work on a fresh scene in a child process that is killed for real
// (SIGKILL) just before its nth change to the disk, for every n until it gets
// through. After each kill the next start's clean-up runs and then
// afterKill, given the scene's folder as it was before; at the end
// afterCompletion. Returns the number of kills.
int KillAtEveryChange(const std::function<void(UpdateScene&, FileSystem&)>& work,
                      const std::function<void(UpdateScene&, const std::map<std::string, std::string>&)>& afterKill,
                      const SceneStep& afterCompletion) {
  int kills = 0;
  for (int change = 1; change < 200; ++change) {
    SCOPED_TRACE("killed before change " + std::to_string(change));
    UpdateScene scene;
    const auto app = scene.App();
    const auto beside = scene.Beside();
    const pid_t child = ::fork();
    if (child == 0) {
      FaultyFileSystem files;
      files.KillAtChange(change);
      work(scene, files);
      ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      afterCompletion(scene);
      return kills;
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ++kills;
    scene.CleanUpAsTheNextStartDoes();
    afterKill(scene, app);
    EXPECT_EQ(scene.Beside(), beside);
  }
  ADD_FAILURE() << "the work never got through";
  return kills;
}

TEST(KilledUpdateTest, EveryStepLeavesTheOldOrTheNewInstallation) {
  const int kills = KillAtEveryChange([](UpdateScene& scene, FileSystem& files) { scene.RunUpdate(files); },
                                      [](UpdateScene& scene, const auto& app) { scene.ExpectOldOrNew(app); },
                                      [](UpdateScene& scene) { scene.ExpectRevision5Complete(); });
  EXPECT_GT(kills, 10) << "the update makes its changes in steps";
}

// An uninstall killed at any change leaves the add-on installed as it was
// or not installed at all, and a new Install then completes.
TEST(KilledUninstallTest, EveryStepLeavesTheOldInstallationOrNone) {
  const int kills = KillAtEveryChange(
      [](UpdateScene& scene, FileSystem& files) { scene.RunUninstall(files); },
      [](UpdateScene& scene, const auto& app) {
        if (scene.App() == app) return;
        EXPECT_FALSE(scene.app.Exists("Pelk/revision"));
        scene.RunUpdate(FileSystem::Default());
        EXPECT_EQ(scene.app.Read("Pelk/revision"), "5\r\n");
        EXPECT_FALSE(scene.app.Exists("Pelk/tools")) << "the old revision's files are gone";
      },
      [](UpdateScene& scene) { EXPECT_FALSE(scene.app.Exists("Pelk")); });
  EXPECT_GT(kills, 5) << "the uninstall makes its changes in steps";
}

// A small file system of its own, filled for real.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& folder, const char* size = "size=24m") : folder_(folder) {
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, size) == 0;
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

// The start-up script is copied twice on the way (its backup and its
// rewritten text); that is found before anything changes.
TEST(FullDiskTest, NoRoomForTheStartupScriptsCopiesIsFoundBeforeAnythingChanges) {
  UpdateScene scene;
  SmallDisk disk(scene.app.path(), "size=48m");
  if (!disk.mounted()) GTEST_SKIP() << "no right to mount a tmpfs here";
  test::LayOutInstalledAddon(scene.app, 3);
  std::string script;
  while (script.size() < (20u << 20)) script += "(setq a 1)\r\n";
  scene.app.Write("Support/acad.lsp", script);
  const auto app = scene.App();

  const std::vector<test::ShownBox> boxes = scene.RunUpdate(FileSystem::Default());

  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
  EXPECT_EQ(boxes[1].title, "Package Check");
  EXPECT_EQ(boxes[1].text.rfind("Putting Pelk in place needs ", 0), 0u) << boxes[1].text;
  EXPECT_EQ(scene.App(), app);
}

}  // namespace
}  // namespace pelk
