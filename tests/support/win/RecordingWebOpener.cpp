#include "support/RecordingWebOpener.h"

#include <windows.h>

#include <stdexcept>

#include "platform/AppFolder.h"
#include "platform/win/WideText.h"

namespace pelk::test {
namespace {

// Where the shell looks up the program for an http address. Wine keeps the
// classes of the whole machine only; a test run's prefix is its own.
constexpr wchar_t kHttpCommand[] = L"Software\\Classes\\http\\shell\\open\\command";

std::string ReadCommand() {
  wchar_t value[2048] = {};
  DWORD size = sizeof value;
  if (::RegGetValueW(HKEY_LOCAL_MACHINE, kHttpCommand, nullptr, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
    return {};
  }
  return Narrow(value);
}

void WriteCommand(const std::string& command) {
  const std::wstring value = Widen(command);
  const LSTATUS status =
      ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, kHttpCommand, nullptr, REG_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  if (status != ERROR_SUCCESS) throw std::runtime_error("cannot set the program for http addresses");
}

}  // namespace

RecordingWebOpener::RecordingWebOpener(const std::string& folder) : folder_(folder), saved_(ReadCommand()) {
  WriteCommand("\"" + ApplicationFolder() + "\\pelk-test-browser.exe\" \"" + folder_ + "\\opened\" \"%1\"");
}

RecordingWebOpener::~RecordingWebOpener() { WriteCommand(saved_); }

void RecordingWebOpener::Remove() const { WriteCommand("\"" + folder_ + "\\no-browser.exe\" \"%1\""); }

}  // namespace pelk::test
