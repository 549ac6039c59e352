/*
 * Makes a staging folder for a StagedPackage, with its tree inside it; the destructor leaves that
 * folder to FinishInterruptedSwap.
 */
#include "install/StagedPackage.h"

#include "core/Layout.h"
#include "install/InstallationSwap.h"
#include "platform/RuntimeError.h"
#include "platform/UniqueSuffix.h"

namespace pelk {

StagedPackage::StagedPackage(FileSystem& files, const std::string& app)
    : files_(files), where_{app, app + "\\" + kFolderPrefix + UniqueSuffix()} {
  files_.MakeFolder(where_.folder);
  try {
    files_.MakeFolder(content());
  } catch (const RuntimeError&) {
    // The destructor never runs for a throwing constructor, so without this a tree that cannot be
    // made would leave an empty staging folder behind.
    files_.RemoveFolder(where_.folder);
    throw;
  }
}

StagedPackage::~StagedPackage() {
  try {
    FinishInterruptedSwap(files_, where_);
  } catch (const RuntimeError&) {
    // A hidden folder of ours; the next start finishes it.
  }
}

void StagedPackage::HoldBackRevision() {
  files_.Rename(content() + layout::kProduct + "\\revision", where_.HeldRevision());
}

void StagedPackage::MoveContentIntoPlace() { files_.MoveInto(content(), where_.app); }

}  // namespace pelk
