/*
 * Builds a scene for update tests: an app folder with revision 3 installed over the user's own
 * start-up lines, a folder beside it holding a foreign file, and an update server offering a
 * revision 5 zip. RunUpdate and RunUninstall drive the real click handlers through HandlerRun,
 * using whatever FileSystem the test passes in. Afterwards, App and Beside snapshot both trees,
 * and the Expect methods compare them with the old snapshot or the complete revision 5 layout. The
 * constructor already publishes the sound package, so a test that wants another package calls
 * Publish or PublishBytes after construction.
 */
#include "UpdateScene.h"

#include <gtest/gtest.h>

#include "HandlerRun.h"
#include "InstalledAddon.h"
#include "core/Layout.h"
#include "files/TreeListing.h"
#include "install/CommandCheck.h"
#include "install/CommandUninstall.h"
#include "install/InterruptedRunCleanup.h"

namespace pelk::test {
namespace {

const char kUserLines[] = "(setq a 1)\r\n";
const char kNewLoader[] = "(princ \"Pelk r0005\")\r\n";
const char kNewCommand[] = "(defun c:a () (princ))\r\n";
// The package's own listing: one backslash path per CRLF-ended line, with folders ending in a
// backslash. ExpectRevision5Complete checks that it arrives byte for byte.
const char kNewFileList[] = "\\Pelk\\sub\\a.lsp\r\n\\Pelk\\sub\\\r\n\\Pelk\\Pelk.lsp\r\n\\Pelk\\revision\r\n";

}  // namespace

UpdateScene::UpdateScene() {
  LayOutInstalledAddon(app, 3, kUserLines);
  beside.Write("victim.txt", "someone else's");
  // Publishing here lets RunUpdate find revision 5 with no further set-up; a later Publish
  // overwrites Pelk.zip and the revision text.
  Publish(SoundPackage());
}

std::vector<ZipEntry> UpdateScene::SoundPackage() {
  return {Folder("Pelk/"), File("Pelk/revision", "5\r\n"), File("Pelk/Pelk.lsp", kNewLoader),
          Folder("Pelk/sub/"), File("Pelk/sub/a.lsp", kNewCommand), File("Pelk/files", kNewFileList)};
}

void UpdateScene::Publish(const std::vector<ZipEntry>& entries) {
  MakeZip(update.folder.Native("Pelk.zip"), entries);
  // The revision text is published beside the zip so the server offers 5, which is above the 3
  // laid out by the constructor.
  update.PublishRevisionText("5");
}

void UpdateScene::PublishBytes(const std::string& bytes) {
  update.folder.Write("Pelk.zip", bytes);
  update.PublishRevisionText("5");
}

std::vector<ShownBox> UpdateScene::RunUpdate(FileSystem& files) {
  HandlerRun run(app.path(), update.addresses(), files);
  // Sets the revision a load handler would have read, matching the 3 laid out in the constructor.
  run.ctx.state.InstalledRevision = 3;
  run.sys.boxes.Answer(box::kYes);
  Command_Check_Click(run.ctx);
  // The status lines are copied out before run is destroyed on return.
  status = run.window.StatusMessages();
  return run.sys.boxes.shown();
}

// Uses the default file system, not the test's, as a fresh start would.
void UpdateScene::CleanUpAsTheNextStartDoes() { CleanUpInterruptedRun(FileSystem::Default(), app.path()); }

std::map<std::string, std::string> UpdateScene::App() const { return TreeContent(app.path()); }
std::map<std::string, std::string> UpdateScene::Beside() const { return TreeContent(beside.path()); }

void UpdateScene::RunUninstall(FileSystem& files) {
  HandlerRun run(app.path(), update.addresses(), files);
  run.ctx.state.InstalledRevision = 3;
  run.sys.boxes.Answer(box::kYes);
  Command_uninstall_Click(run.ctx);
}

void UpdateScene::ExpectRevision5Complete() const {
  EXPECT_EQ(app.Read("Pelk/revision"), "5\r\n");
  EXPECT_EQ(app.Read("Pelk/Pelk.lsp"), kNewLoader);
  EXPECT_EQ(app.Read("Pelk/sub/a.lsp"), kNewCommand);
  EXPECT_EQ(app.Read("Pelk/files"), kNewFileList);
  EXPECT_EQ(app.Read("Support/Pelk.lsp"), kNewLoader);
  // The user's lines are kept, with the load line appended and ended by CRLF.
  EXPECT_EQ(app.Read("Support/acad.lsp"), kUserLines + kLoadLine + "\r\n");
  // acad.exe is listed because the installed layout includes it.
  EXPECT_EQ(TreeListing(app, ""),
            std::vector<std::string>({"Pelk/", "Pelk/Pelk.lsp", "Pelk/files", "Pelk/revision", "Pelk/sub/",
                                      "Pelk/sub/a.lsp", "Support/", "Support/Pelk.lsp", "Support/acad.lsp",
                                      "acad.exe"}))
      << "no package, staging folder or temporary file is left";
}

void UpdateScene::ExpectOldOrNew(const std::map<std::string, std::string>& oldApp) const {
  // If the whole tree equals the snapshot, the old install survived byte for byte; any other tree
  // must be the complete revision 5.
  if (App() == oldApp) return;
  ExpectRevision5Complete();
}

}  // namespace pelk::test
