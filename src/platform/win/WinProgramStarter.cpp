#include <windows.h>
#include <shellapi.h>

#include "platform/ErrorNumbers.h"
#include "platform/ProgramStarter.h"
#include "platform/common/NativePath.h"
#include "platform/win/WideText.h"
#include "platform/win/WindowsError.h"

namespace pelk {
namespace {

RuntimeError StartFailure(const std::string& shownName, DWORD error) {
  return RuntimeError(err::kProgramStart, WindowsError("Start program", shownName, error).description());
}

class WinProgramStarter : public ProgramStarter {
 public:
  // The program file is named on its own, so that no part of the path is
  // taken for another program or an argument; the command line only repeats
  // it, quoted, as programs expect to find their name there.
  void StartProgram(const std::string& path) override {
    const std::wstring program = Widen(NativePath(path));
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMAXIMIZED;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &started)) {
      throw StartFailure(path, ::GetLastError());
    }
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
  }

  // The shell hands the address to the user's browser.
  void OpenWebAddress(const std::string& url) override {
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", Widen(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // Results up to 32 are errors, most of them Win32 error codes.
    if (result <= 32) throw StartFailure("browser for " + url, result == 0 ? ERROR_OUTOFMEMORY : static_cast<DWORD>(result));
  }
};

}  // namespace

ProgramStarter& ProgramStarter::Default() {
  static WinProgramStarter starter;
  return starter;
}

}  // namespace pelk
