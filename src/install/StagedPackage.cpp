#include "install/StagedPackage.h"

#include "core/Layout.h"
#include "platform/RuntimeError.h"
#include "platform/UniqueSuffix.h"

namespace pelk {

StagedPackage::StagedPackage(FileSystem& files, const std::string& app)
    : files_(files), app_(app), folder_(app + "\\" + kFolderPrefix + UniqueSuffix()) {
  files_.MakeFolder(folder_);
  try {
    files_.MakeFolder(content());
  } catch (const RuntimeError&) {
    files_.RemoveFolder(folder_);
    throw;
  }
}

StagedPackage::~StagedPackage() {
  try {
    files_.RemoveTree(folder_);
  } catch (const RuntimeError&) {
    // A hidden folder of ours; the next start removes it.
  }
}

void StagedPackage::HoldBackRevision() {
  files_.Rename(content() + layout::kProduct + "\\revision", folder_ + "\\revision");
}

std::string StagedPackage::FirstObstacle() { return files_.FirstObstacle(content(), app_); }

void StagedPackage::MoveContentIntoPlace() { files_.MoveInto(content(), app_); }

void StagedPackage::PutRevisionInPlace() { files_.Rename(folder_ + "\\revision", layout::RevisionFile(app_)); }

}  // namespace pelk
