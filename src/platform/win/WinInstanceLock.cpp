#include <windows.h>

#include <cstdint>
#include <cwchar>

#include "platform/InstanceLock.h"
#include "platform/common/NativePath.h"
#include "platform/win/WideText.h"

namespace pelk {
namespace {

std::uint64_t Fnv1a(const std::wstring& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (wchar_t c : text) {
    hash ^= static_cast<std::uint16_t>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// The same folder written with other case, with / or as a relative path
// gives the same name, as Windows treats them as one folder.
std::wstring FolderKey(const std::string& folder) {
  const std::wstring wide = Widen(NativePath(folder.empty() ? "\\" : folder));
  std::wstring full(MAX_PATH, L'\0');
  DWORD length = ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length >= full.size()) {
    full.resize(length);
    length = ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  }
  full.resize(length != 0 && length < full.size() ? length : 0);
  if (full.empty()) full = wide;
  while (full.size() > 3 && full.back() == L'\\') full.pop_back();
  ::CharLowerBuffW(full.data(), static_cast<DWORD>(full.size()));
  return full;
}

// A named mutex is released by the system when its last handle closes, also
// when the process dies.
class MutexInstanceLock : public InstanceLock {
 public:
  explicit MutexInstanceLock(HANDLE mutex) : mutex_(mutex) {}
  ~MutexInstanceLock() override {
    if (mutex_ != nullptr) ::CloseHandle(mutex_);
  }
  bool held() const override { return mutex_ != nullptr; }

 private:
  HANDLE mutex_;
};

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::TryAcquire(const std::string& appFolder) {
  wchar_t name[64];
  std::swprintf(name, 64, L"Local\\pelk-launcher-%016llx",
                static_cast<unsigned long long>(Fnv1a(FolderKey(appFolder))));
  const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name);
  // Without the mutex no other launcher can be seen either; refusing to
  // start would only lock the user out.
  if (mutex == nullptr) return std::make_unique<MutexInstanceLock>(nullptr);
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    return nullptr;
  }
  return std::make_unique<MutexInstanceLock>(mutex);
}

}  // namespace pelk
