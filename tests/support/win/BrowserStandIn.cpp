// Stands in for the user's web browser: appends its second argument, the
// address, in UTF-8 and followed by |, to the file named by its first.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, argv[2], -1, nullptr, 0, nullptr, nullptr);
  std::string address(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, argv[2], -1, address.data(), size, nullptr, nullptr);
  address.back() = '|';  // in place of the closing NUL
  std::FILE* record = _wfopen(argv[1], L"ab");
  if (record == nullptr) return 1;
  const bool written = std::fwrite(address.data(), 1, address.size(), record) == address.size();
  return std::fclose(record) == 0 && written ? 0 : 1;
}
