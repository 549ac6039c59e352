#include "platform/curl/CurlRequest.h"

namespace pelk {
namespace {

constexpr long kMaxRedirects = 10;
// The longest wait for the network between two ticks of the sink, so that a
// caller can keep a window painted also while a server sends nothing.
constexpr int kTickMs = 50;

void InitialiseLibcurlOnce() {
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)initialised;
}

}  // namespace

CurlRequest::CurlRequest(const std::string& url, const HttpTimeouts& timeouts, Sink& sink)
    : handle_(nullptr), sink_(sink), timeouts_(timeouts) {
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
  // The idle and average rules are checked by TransferWatch, which libcurl
  // calls at least once a second.
  curl_easy_setopt(handle_, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle_, CURLOPT_XFERINFOFUNCTION, &CurlRequest::OnProgress);
  curl_easy_setopt(handle_, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &CurlRequest::OnBody);
  curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);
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

void CurlRequest::HeadOnly() {
  if (handle_ != nullptr) curl_easy_setopt(handle_, CURLOPT_NOBODY, 1L);
}

CURLcode CurlRequest::Perform() {
  if (handle_ == nullptr) return CURLE_FAILED_INIT;
  watch_.emplace(timeouts_, TransferWatch::Clock::now());
  const CURLcode result = RunTransfer();
  return expired_ ? CURLE_OPERATION_TIMEDOUT : result;
}

// curl_easy_perform waits up to a second for the network before it calls
// back; this loop waits at most kTickMs and ticks the sink after each wait.
CURLcode CurlRequest::RunTransfer() {
  CURLM* multi = curl_multi_init();
  if (multi == nullptr) return CURLE_OUT_OF_MEMORY;
  curl_multi_add_handle(multi, handle_);
  int running = 1;
  CURLMcode step = CURLM_OK;
  while (running != 0 && step == CURLM_OK) {
    step = curl_multi_perform(multi, &running);
    if (running != 0 && step == CURLM_OK) step = curl_multi_poll(multi, nullptr, 0, kTickMs, nullptr);
    sink_.Tick();
  }
  CURLcode result = step == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_RECV_ERROR;
  int queued = 0;
  while (const CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == handle_) result = message->data.result;
  }
  curl_multi_remove_handle(multi, handle_);
  curl_multi_cleanup(multi);
  return result;
}

long CurlRequest::ResponseStatus() const {
  long status = 0;
  if (handle_ != nullptr) curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

std::optional<std::uint64_t> CurlRequest::AnnouncedLength() const {
  curl_off_t length = -1;
  if (handle_ == nullptr) return std::nullopt;
  curl_easy_getinfo(handle_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (length < 0) return std::nullopt;
  return static_cast<std::uint64_t>(length);
}

std::size_t CurlRequest::OnBody(char* data, std::size_t size, std::size_t count, void* request) {
  auto& self = *static_cast<CurlRequest*>(request);
  const std::size_t bytes = size * count;
  if (!self.bodyBegun_) {
    self.bodyBegun_ = true;
    if (!self.sink_.Begin(self.AnnouncedLength())) return 0;
  }
  return self.sink_.Take(data, bytes) ? bytes : 0;
}

int CurlRequest::OnProgress(void* request, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t) {
  auto& self = *static_cast<CurlRequest*>(request);
  // A stop the sink wants ends in CURLE_ABORTED_BY_CALLBACK.
  if (self.sink_.StopWanted()) return 1;
  self.expired_ = self.watch_->Expired(TransferWatch::Clock::now(), static_cast<std::uint64_t>(downloaded));
  return self.expired_ ? 1 : 0;
}

}  // namespace pelk
