#include "platform/curl/CurlRequest.h"

namespace pelk {
namespace {

constexpr long kMaxRedirects = 10;

void InitialiseLibcurlOnce() {
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)initialised;
}

}  // namespace

CurlRequest::CurlRequest(const std::string& url, const HttpTimeouts& timeouts, Sink& sink)
    : handle_(nullptr), sink_(sink) {
  InitialiseLibcurlOnce();
  handle_ = curl_easy_init();
  if (handle_ == nullptr) return;
  curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle_, CURLOPT_USERAGENT, "API-Guide program");
  // The empty proxy overrides http_proxy and friends; NOPROXY covers any
  // proxy that might still be picked up.
  curl_easy_setopt(handle_, CURLOPT_PROXY, "");
  curl_easy_setopt(handle_, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle_, CURLOPT_MAXREDIRS, kMaxRedirects);
  // libcurl's signal-based time-outs are unsafe in a program with threads,
  // and Qt starts some.
  curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
  curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle_, CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeouts.idle.count()));
  curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &CurlRequest::OnBody);
  curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &sink_);
}

CurlRequest::~CurlRequest() {
  if (handle_ != nullptr) curl_easy_cleanup(handle_);
}

void CurlRequest::FailOnHttpError() {
  if (handle_ != nullptr) curl_easy_setopt(handle_, CURLOPT_FAILONERROR, 1L);
}

void CurlRequest::SetReceiveBuffer(long bytes) {
  if (handle_ != nullptr) curl_easy_setopt(handle_, CURLOPT_BUFFERSIZE, bytes);
}

CURLcode CurlRequest::Perform() {
  if (handle_ == nullptr) return CURLE_FAILED_INIT;
  return curl_easy_perform(handle_);
}

long CurlRequest::ResponseStatus() const {
  long status = 0;
  if (handle_ != nullptr) curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

std::size_t CurlRequest::OnBody(char* data, std::size_t size, std::size_t count, void* sink) {
  const std::size_t bytes = size * count;
  return static_cast<Sink*>(sink)->Take(data, bytes) ? bytes : 0;
}

}  // namespace pelk
