#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pelk {

// A file where nothing was before, as in a fresh staging folder: written at
// its place at once, since there is no old file to keep, and removed again
// unless it was committed. Saves the temporary name and the rename that a
// file replacing another needs, once per entry. Anything already at the path,
// a symbolic link included, fails the creation with EEXIST.
//
// Failures are errno values, as with StagedFile.
class NewFile {
 public:
  explicit NewFile(std::string path);
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  bool Write(const char* data, std::size_t size);
  bool Commit();

  int error() const { return error_; }

 private:
  std::string path_;
  std::intptr_t file_ = -1;  // the system's descriptor or handle; -1 for none
  int error_ = 0;
  bool created_ = false;
  bool committed_ = false;
};

}  // namespace pelk
