#include "platform/win/WinInetRequest.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>

#include "platform/win/WideText.h"

namespace pelk {
namespace {

// Set on every handle: WinINet and Wine differ in what a request inherits
// from its session, and only the request's own time-outs are sure to hold,
// also while waiting for the answer. A stretch without a byte ends a read as
// it ends a libcurl transfer.
void SetTimeouts(HINTERNET handle, const HttpTimeouts& timeouts) {
  DWORD connect = static_cast<DWORD>(timeouts.connect.count());
  DWORD idle = static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(timeouts.idle).count());
  ::InternetSetOptionW(handle, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
  ::InternetSetOptionW(handle, INTERNET_OPTION_SEND_TIMEOUT, &idle, sizeof idle);
  ::InternetSetOptionW(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, &idle, sizeof idle);
  DWORD attempts = 1;
  ::InternetSetOptionW(handle, INTERNET_OPTION_CONNECT_RETRIES, &attempts, sizeof attempts);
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

WinInetRequest::WinInetRequest(const std::string& url, const HttpTimeouts& timeouts, Method method)
    : idle_(timeouts.idle), watch_(timeouts, TransferWatch::Clock::now()) {
  if (!IsWebAddress(url)) {
    error_ = ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    return;
  }
  const std::wstring address = Widen(url);
  URL_COMPONENTSW parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!::InternetCrackUrlW(address.c_str(), 0, 0, &parts)) {
    error_ = ERROR_INTERNET_INVALID_URL;
    return;
  }
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring object(parts.lpszUrlPath, parts.dwUrlPathLength);
  object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  const DWORD flags = kRequestFlags | (parts.nScheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0);

  session_ = ::InternetOpenW(L"API-Guide program", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  if (session_ != nullptr) SetTimeouts(session_, timeouts);
  connection_ = session_ != nullptr ? ::InternetConnectW(session_, host.c_str(), parts.nPort, nullptr, nullptr,
                                                          INTERNET_SERVICE_HTTP, 0, 0)
                                    : nullptr;
  if (connection_ != nullptr) SetTimeouts(connection_, timeouts);
  const wchar_t* verb = method == Method::kHead ? L"HEAD" : L"GET";
  request_ = connection_ != nullptr ? ::HttpOpenRequestW(connection_, verb, object.empty() ? L"/" : object.c_str(),
                                                         nullptr, nullptr, nullptr, flags, 0)
                                    : nullptr;
  if (request_ == nullptr) {
    error_ = ::GetLastError();
    return;
  }
  SetTimeouts(request_, timeouts);
  const auto sent = std::chrono::steady_clock::now();
  // Every request has a session of its own, so its connection is never used
  // again; saying so keeps WinINet from reading the rest of a body that a
  // bounded read left on the server before it lets the connection go.
  static constexpr wchar_t kHeaders[] = L"Connection: close\r\n";
  if (!::HttpSendRequestW(request_, kHeaders, static_cast<DWORD>(-1), nullptr, 0)) {
    Fail(::GetLastError(), sent);
    ::InternetCloseHandle(request_);
    request_ = nullptr;
  }
}

WinInetRequest::~WinInetRequest() {
  if (request_ != nullptr) ::InternetCloseHandle(request_);
  if (connection_ != nullptr) ::InternetCloseHandle(connection_);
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
  DWORD wanted = size < (1u << 20) ? static_cast<DWORD>(size) : (1u << 20);
  const auto started = std::chrono::steady_clock::now();
  // A read waits until it has all it asked for; asking only for what has
  // arrived keeps a slow transfer's pieces, and the wait for a stop, short.
  DWORD available = 0;
  if (!::InternetQueryDataAvailable(request_, &available, 0, 0)) {
    Fail(::GetLastError(), started);
    return 0;
  }
  if (available == 0) return 0;
  wanted = std::min(wanted, available);
  if (!::InternetReadFile(request_, buffer, wanted, &got)) {
    Fail(::GetLastError(), started);
    return 0;
  }
  received_ += got;
  if (got != 0 && watch_.Expired(TransferWatch::Clock::now(), received_)) {
    error_ = ERROR_INTERNET_TIMEOUT;
    return 0;
  }
  return got;
}

// Wine reports a receive time-out as a connection cut off; a failure after
// a whole idle stretch of waiting is the time-out, whatever it is called.
void WinInetRequest::Fail(std::uint32_t error, std::chrono::steady_clock::time_point waitStarted) {
  if (error_ != 0) return;
  const bool cutOff = error == ERROR_INTERNET_CONNECTION_ABORTED || error == ERROR_INTERNET_CONNECTION_RESET;
  const bool waitedOut = std::chrono::steady_clock::now() - waitStarted >= idle_;
  error_ = cutOff && waitedOut ? ERROR_INTERNET_TIMEOUT : error;
}

}  // namespace pelk
