#include "platform/win/WinInetRequest.h"

#include <windows.h>
#include <wininet.h>

#include "platform/win/WideText.h"

namespace pelk {
namespace {

// The session waits for these, the redirects included; a stretch without a
// byte ends a read as it ends a libcurl transfer.
void SetTimeouts(HINTERNET session, const HttpTimeouts& timeouts) {
  DWORD connect = static_cast<DWORD>(timeouts.connect.count());
  DWORD idle = static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(timeouts.idle).count());
  ::InternetSetOptionW(session, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
  ::InternetSetOptionW(session, INTERNET_OPTION_SEND_TIMEOUT, &idle, sizeof idle);
  ::InternetSetOptionW(session, INTERNET_OPTION_RECEIVE_TIMEOUT, &idle, sizeof idle);
  DWORD attempts = 1;
  ::InternetSetOptionW(session, INTERNET_OPTION_CONNECT_RETRIES, &attempts, sizeof attempts);
}

// WinINet would also open ftp and file addresses.
bool IsWebAddress(const std::string& url) {
  const auto startsWith = [&](std::string_view scheme) {
    return url.size() > scheme.size() &&
           ::CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, url.data(), static_cast<int>(scheme.size()),
                            scheme.data(), static_cast<int>(scheme.size())) == CSTR_EQUAL;
  };
  return startsWith("http://") || startsWith("https://");
}

constexpr DWORD kRequestFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                                INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;

}  // namespace

WinInetRequest::WinInetRequest(const std::string& url, const HttpTimeouts& timeouts) {
  if (!IsWebAddress(url)) {
    error_ = ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    return;
  }
  session_ = ::InternetOpenW(L"API-Guide program", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  if (session_ == nullptr) {
    error_ = ::GetLastError();
    return;
  }
  SetTimeouts(session_, timeouts);
  // Without it WinINet reads the rest of a body that is not wanted, to keep
  // the connection for a next request that never comes.
  static constexpr wchar_t kHeaders[] = L"Connection: close\r\n";
  request_ = ::InternetOpenUrlW(session_, Widen(url).c_str(), kHeaders, static_cast<DWORD>(-1), kRequestFlags, 0);
  if (request_ == nullptr) error_ = ::GetLastError();
}

WinInetRequest::~WinInetRequest() {
  if (request_ != nullptr) ::InternetCloseHandle(request_);
  if (session_ != nullptr) ::InternetCloseHandle(session_);
}

long WinInetRequest::Status() const {
  DWORD status = 0;
  DWORD size = sizeof status;
  if (request_ == nullptr ||
      !::HttpQueryInfoW(request_, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) {
    return 0;
  }
  return static_cast<long>(status);
}

std::optional<std::uint64_t> WinInetRequest::ContentLength() const {
  wchar_t text[32];
  DWORD size = sizeof text;
  if (request_ == nullptr || !::HttpQueryInfoW(request_, HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr)) {
    return std::nullopt;
  }
  wchar_t* end = nullptr;
  const unsigned long long length = std::wcstoull(text, &end, 10);
  if (end == text) return std::nullopt;
  return length;
}

std::size_t WinInetRequest::Read(char* buffer, std::size_t size) {
  if (request_ == nullptr || error_ != 0) return 0;
  DWORD got = 0;
  const DWORD wanted = size < (1u << 20) ? static_cast<DWORD>(size) : (1u << 20);
  if (!::InternetReadFile(request_, buffer, wanted, &got)) {
    error_ = ::GetLastError();
    return 0;
  }
  return got;
}

}  // namespace pelk
