#pragma once

#include <vector>

#include "platform/Services.h"
#include "support/ScriptedMessageBoxes.h"

namespace pelk::test {

// Records pauses instead of waiting them out.
class RecordingPause : public Pause {
 public:
  void Sleep(int milliseconds) override { pauses.push_back(milliseconds); }
  std::vector<int> pauses;
};

// The machine's real services, with scripted message boxes and recorded
// pauses. Members may be swapped for wrappers that inject faults.
struct TestServices {
  ScriptedMessageBoxes boxes;
  RecordingPause pause;
  Services services;

  TestServices();
  // The same services with files as the file system.
  Services WithFiles(FileSystem& files);
};

}  // namespace pelk::test
