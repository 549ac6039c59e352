#pragma once

#include <string>
#include <vector>

#include "platform/PublishingFiles.h"

namespace pelk::publish {

// Replaces files of a repository folder so that a reader sees the old set or
// the new one: each new file is written under a temporary name beside its
// final one first, and Commit renames them into place in the order they were
// staged. When anything fails, the folder is put back as it was: files
// already renamed are replaced by their old versions (kept under a second
// name until the end) or removed, and every temporary file is deleted.
class RepositoryUpdate {
 public:
  RepositoryUpdate(PublishingFiles& files, std::string folder);
  // Deletes what Commit did not put in place.
  ~RepositoryUpdate();
  RepositoryUpdate(const RepositoryUpdate&) = delete;
  RepositoryUpdate& operator=(const RepositoryUpdate&) = delete;

  // A new temporary file for name (a file directly in the folder), to be
  // filled by the caller; returns its path.
  std::string Stage(const std::string& name);
  // Puts every staged file in place, in order. Throws the failure's
  // RuntimeError after putting the folder back.
  void Commit();

 private:
  struct Staged {
    std::string temp;
    std::string final;
    std::string backup;  // the old file's second name while Commit runs
    bool placed = false;
  };

  void RollBack();
  void Clean();

  PublishingFiles& files_;
  std::string folder_;
  std::vector<Staged> staged_;
};

}  // namespace pelk::publish
