#pragma once

#include "platform/HttpClient.h"
#include "platform/HttpTimeouts.h"
#include "platform/PackageSizeLimit.h"

namespace pelk {

// HttpClient on WinINet, the system's own HTTP service. Like the libcurl
// client: straight to the origin server (no proxy, no cache, no cookies, no
// log-in dialogs), the user agent "API-Guide program", http and https only,
// redirects followed, the same time-outs. A body shorter than its announced
// length is a failure, never a complete download.
class WinInetHttpClient : public HttpClient {
 public:
  explicit WinInetHttpClient(HttpTimeouts timeouts = kUserFacingTimeouts,
                             std::uint64_t maxDownloadBytes = kMaxPackageBytes);

  std::string ReadFirstBytes(const std::string& url, std::size_t maxBytes) override;
  // A status of 400 or more gives its status and no body.
  HttpReply ReadReply(const std::string& url, std::size_t maxBytes) override;
  std::optional<std::uint64_t> ContentLength(const std::string& url) override;
  // Streams the body into a temporary file beside localPath and puts it in
  // place only when the transfer is complete and the status a success. WinINet
  // failures become the transport codes of DownloadCodes.h. A body above
  // maxDownloadBytes or the free space is refused as the libcurl client
  // refuses it.
  // The listener hears of each piece as it is stored, and of the progress
  // after each piece and at least every 50 ms, also while the server is
  // silent: WinINet's blocking calls run on a thread of their own.
  std::int32_t DownloadToFile(const std::string& url, const std::string& localPath,
                              DownloadListener& listener) override;
  using HttpClient::DownloadToFile;

 private:
  HttpTimeouts timeouts_;
  std::uint64_t maxDownloadBytes_;
};

}  // namespace pelk
