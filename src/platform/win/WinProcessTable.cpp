/*
 * Walks a snapshot of the running processes and hands each image name, in lower case, to a visitor
 * until it answers true. A single static table serves as the default.
 */
#include <windows.h>
#include <tlhelp32.h>

#include "platform/ErrorNumbers.h"
#include "platform/ProcessTable.h"
#include "platform/RuntimeError.h"
#include "platform/win/WideText.h"
#include "platform/win/WindowsError.h"

namespace pelk {
namespace {

// Windows compares file names without case, and so a program started as
// ACAD.EXE is acad.exe: names are handed over in lower case.
std::string LowerCaseName(const wchar_t* name) {
  std::wstring lower(name);
  ::CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
  return Narrow(lower);
}

class SnapshotProcessTable : public ProcessTable {
 public:
  bool FindImageName(const std::function<bool(const std::string&)>& visit) override {
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    // A failed snapshot throws kProcessQuery with the system's text for the error.
    if (snapshot == INVALID_HANDLE_VALUE) {
      const RuntimeError error = WindowsError("Read process table", "", ::GetLastError());
      throw RuntimeError(err::kProcessQuery, error.description());
    }
    PROCESSENTRY32W entry;
    // Process32FirstW needs dwSize set before the first call.
    entry.dwSize = sizeof entry;
    bool found = false;
    // The walk ends at the first true answer or at the last process. An empty snapshot makes
    // Process32FirstW fail, and that gives false.
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more && !found; more = ::Process32NextW(snapshot, &entry)) {
      found = visit(LowerCaseName(entry.szExeFile));
    }
    ::CloseHandle(snapshot);
    return found;
  }
};

}  // namespace

ProcessTable& ProcessTable::Default() {
  static SnapshotProcessTable table;
  return table;
}

}  // namespace pelk
