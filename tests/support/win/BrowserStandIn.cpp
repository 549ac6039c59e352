// Stands in for the user's web browser: adds its second argument, the
// address, in UTF-8 and followed by |, to the file named by its first. The
// record appears whole, by a rename: a test that sees the file may read it
// at once.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, argv[2], -1, nullptr, 0, nullptr, nullptr);
  std::string address(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, argv[2], -1, address.data(), size, nullptr, nullptr);
  address.back() = '|';  // in place of the closing NUL
  std::string record;
  if (std::ifstream earlier(argv[1], std::ios::binary); earlier) {
    record.assign(std::istreambuf_iterator<char>(earlier), std::istreambuf_iterator<char>());
  }
  record += address;
  const std::wstring next = std::wstring(argv[1]) + L".next";
  if (!(std::ofstream(next.c_str(), std::ios::binary) << record)) return 1;
  return ::MoveFileExW(next.c_str(), argv[1], MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
