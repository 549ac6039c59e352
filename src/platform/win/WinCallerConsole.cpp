#include <cstdio>
#include <windows.h>

#include "platform/CallerConsole.h"

namespace pelk {
namespace {

// A windowed program gets no standard handles unless its caller handed some
// over (a file or a pipe); those stay.
bool HandedOver(DWORD which) { return GetFileType(GetStdHandle(which)) != FILE_TYPE_UNKNOWN; }

}  // namespace

void UseCallerConsole() {
  const bool output = HandedOver(STD_OUTPUT_HANDLE);
  const bool error = HandedOver(STD_ERROR_HANDLE);
  if ((output && error) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!output) (void)!std::freopen("CONOUT$", "w", stdout);
  if (!error) (void)!std::freopen("CONOUT$", "w", stderr);
}

}  // namespace pelk
