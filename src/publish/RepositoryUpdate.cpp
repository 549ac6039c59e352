#include "publish/RepositoryUpdate.h"

#include "platform/RuntimeError.h"

namespace pelk::publish {

RepositoryUpdate::RepositoryUpdate(PublishingFiles& files, std::string folder)
    : files_(files), folder_(std::move(folder)) {}

RepositoryUpdate::~RepositoryUpdate() { Clean(); }

std::string RepositoryUpdate::Stage(const std::string& name) {
  Staged staged;
  staged.final = folder_ + "/" + name;
  staged.temp = files_.CreateTemporaryBeside(staged.final);
  staged_.push_back(staged);
  return staged.temp;
}

void RepositoryUpdate::Commit() {
  try {
    for (Staged& staged : staged_) {
      if (files_.Exists(staged.final)) {
        staged.backup = files_.CreateTemporaryBeside(staged.final);
        files_.Remove(staged.backup);
        files_.Link(staged.final, staged.backup);
      }
    }
    for (Staged& staged : staged_) {
      files_.Rename(staged.temp, staged.final);
      staged.placed = true;
    }
  } catch (const RuntimeError&) {
    RollBack();
    throw;
  }
}

void RepositoryUpdate::RollBack() {
  for (auto staged = staged_.rbegin(); staged != staged_.rend(); ++staged) {
    if (!staged->placed) continue;
    try {
      if (staged->backup.empty()) {
        files_.Remove(staged->final);
      } else {
        files_.Rename(staged->backup, staged->final);
        staged->backup.clear();
      }
      staged->placed = false;
    } catch (const RuntimeError&) {
      // The first failure is the one reported; a rename that fails twice
      // in a row in the same folder leaves nothing better to try.
    }
  }
}

void RepositoryUpdate::Clean() {
  for (const Staged& staged : staged_) {
    try {
      if (!staged.placed) files_.Remove(staged.temp);
      if (!staged.backup.empty()) files_.Remove(staged.backup);
    } catch (const RuntimeError&) {
      // Cleaning is best effort: a leftover hidden temporary file is
      // harmless and stepped over by the next run.
    }
  }
}

}  // namespace pelk::publish
