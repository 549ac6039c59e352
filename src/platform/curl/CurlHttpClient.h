#pragma once

#include <chrono>

#include "platform/HttpClient.h"

namespace pelk {

// How long a request may wait before it counts as failed. The launcher's
// window is blocked while a request runs, so both stay in seconds.
struct HttpTimeouts {
  // Resolving the host and setting up the connection (TLS included).
  std::chrono::milliseconds connect;
  // Once connected: a stretch of this length in which not a single byte
  // arrives ends the request, also while waiting for the answer's first byte.
  // A transfer that keeps moving is never cut off, however long it takes.
  std::chrono::seconds idle;
};

// What the launcher uses: a dead or unreachable server is given up after
// 10 seconds of connecting, a silent one after 15 seconds without data.
inline constexpr HttpTimeouts kUserFacingTimeouts{std::chrono::seconds(10), std::chrono::seconds(15)};

// HttpClient on libcurl. Every request goes straight to the origin server
// (no proxy, whatever the environment says; no cache), sends the user agent
// "API-Guide program" and no further headers of its own, speaks only http and
// https, also when following redirects, and gives up after the time-outs.
class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(HttpTimeouts timeouts = kUserFacingTimeouts);

  // A body cut short, a time-out or any other failure before the bytes have
  // arrived gives the empty text; the HTTP status is not looked at.
  std::string ReadFirstBytes(const std::string& url, std::size_t maxBytes) override;

  // Streams the body into a hidden temporary file beside localPath and puts
  // it in place only when the transfer is complete and the status a success;
  // the temporary file is deleted on every failure. Codes: DownloadCodes.h.
  std::int32_t DownloadToFile(const std::string& url, const std::string& localPath) override;

 private:
  HttpTimeouts timeouts_;
};

}  // namespace pelk
