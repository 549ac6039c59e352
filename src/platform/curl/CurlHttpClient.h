#pragma once

#include <cstdint>

#include "platform/HttpClient.h"
#include "platform/HttpTimeouts.h"
#include "platform/PackageSizeLimit.h"

namespace pelk {

// HttpClient on libcurl. Every request goes straight to the origin server
// (no proxy, whatever the environment says; no cache), sends the user agent
// "API-Guide program" and no further headers of its own, speaks only http and
// https, also when following redirects, and gives up after the time-outs.
class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(HttpTimeouts timeouts = kUserFacingTimeouts,
                          std::uint64_t maxDownloadBytes = kMaxPackageBytes);

  // A body cut short, a time-out or any other failure before the bytes have
  // arrived gives the empty text; the HTTP status is not looked at.
  std::string ReadFirstBytes(const std::string& url, std::size_t maxBytes) override;
  // Follows redirects like every request; a status of 400 or more ends the
  // transfer before its error page is read.
  HttpReply ReadReply(const std::string& url, std::size_t maxBytes) override;

  std::optional<std::uint64_t> ContentLength(const std::string& url) override;

  // Streams the body into a hidden temporary file beside localPath and puts
  // it in place only when the transfer is complete and the status a success;
  // the temporary file is deleted on every failure. A body larger than
  // maxDownloadBytes, or than the room left on the target's file system, is
  // refused before a byte of it is written when its length is announced, and
  // stopped at that bound otherwise. Codes: DownloadCodes.h.
  // The listener hears of every piece of the body the file took.
  using HttpClient::DownloadToFile;
  std::int32_t DownloadToFile(const std::string& url, const std::string& localPath,
                              DownloadListener& listener) override;

 private:
  HttpTimeouts timeouts_;
  std::uint64_t maxDownloadBytes_;
};

}  // namespace pelk
