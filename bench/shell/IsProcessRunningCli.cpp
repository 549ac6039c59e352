// Answers like pgrep -x: exit 0 when a process of the image name runs, 1 when
// none does.
#include "platform/ProcessTable.h"
#include "sysquery/IsProcessRunning.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  return pelk::modVarious::IsProcessRunning(pelk::ProcessTable::Default(), argv[1]) == pelk::kTrue ? 0 : 1;
}
