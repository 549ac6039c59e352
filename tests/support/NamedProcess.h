#pragma once

#include <string>
#include <sys/types.h>

namespace pelk::test {

// A real process running under a chosen image name: a copy of a sleeping
// program (sleep(1); on Windows one built beside the tests) with that file
// name, started from folder. It is ended when the object goes away or End()
// is called.
class NamedProcess {
 public:
  NamedProcess(const std::string& folder, const std::string& imageName);
  ~NamedProcess();
  NamedProcess(const NamedProcess&) = delete;
  NamedProcess& operator=(const NamedProcess&) = delete;

  void End();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  void* process_ = nullptr;  // the process handle, where the system has one
};

// Writes an executable shell script at path (POSIX systems only).
void WriteScript(const std::string& path, const std::string& body);

}  // namespace pelk::test
