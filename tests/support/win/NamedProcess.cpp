/*
 * Starts a copy of the sleeper program under the chosen name on Windows and keeps its process
 * handle. End, also run by the destructor, terminates the process, waits for its end and closes
 * the handle, and does nothing after the first time.
 */
#include "support/NamedProcess.h"

#include <windows.h>

#include <filesystem>
#include <stdexcept>

#include "platform/AppFolder.h"
#include "platform/common/Utf8Path.h"

namespace pelk::test {

// A copy of the sleeper program that is built beside the tests.
NamedProcess::NamedProcess(const std::string& folder, const std::string& imageName) {
  const std::filesystem::path program = PathFromUtf8(folder) / PathFromUtf8(imageName);
  std::filesystem::create_directories(program.parent_path());
  std::filesystem::copy_file(PathFromUtf8(ApplicationFolder() + "\\pelk-test-sleeper.exe"), program,
                             std::filesystem::copy_options::overwrite_existing);
  // The command line is only the quoted program path; CreateProcessW may write into it, so it is a
  // modifiable wstring.
  std::wstring commandLine = L"\"" + program.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
    throw std::runtime_error("cannot start " + Utf8FromPath(program));
  }
  ::CloseHandle(started.hThread);
  process_ = started.hProcess;
  pid_ = static_cast<pid_t>(started.dwProcessId);
}

NamedProcess::~NamedProcess() { End(); }

void NamedProcess::End() {
  if (process_ == nullptr) return;
  ::TerminateProcess(process_, 1);
  ::WaitForSingleObject(process_, INFINITE);
  ::CloseHandle(process_);
  process_ = nullptr;
  pid_ = -1;
}

}  // namespace pelk::test
