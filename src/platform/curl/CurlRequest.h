#pragma once

#include <cstddef>
#include <cstdint>
#include <curl/curl.h>
#include <optional>
#include <string>

#include "platform/HttpTimeouts.h"
#include "platform/common/BodySink.h"
#include "platform/common/TransferWatch.h"

namespace pelk {

// One GET request on its own libcurl handle, with the launcher's fixed
// request settings (see CurlHttpClient.h). The body goes to the sink; a sink
// that returns false stops the transfer, which then ends in
// CURLE_WRITE_ERROR, and one whose StopWanted() turns true ends within a
// second in CURLE_ABORTED_BY_CALLBACK. A request that breaks a rule of its
// HttpTimeouts ends in CURLE_OPERATION_TIMEDOUT.
class CurlRequest {
 public:
  using Sink = BodySink;

  CurlRequest(const std::string& url, const HttpTimeouts& timeouts, Sink& sink);
  ~CurlRequest();
  CurlRequest(const CurlRequest&) = delete;
  CurlRequest& operator=(const CurlRequest&) = delete;

  // Treats an HTTP status of 400 or more as a failure (CURLE_HTTP_RETURNED_ERROR)
  // before any of the error page reaches the sink.
  void FailOnHttpError();
  // The size of the pieces handed to the sink; larger pieces suit long
  // downloads.
  void SetReceiveBuffer(long bytes);
  // Asks for the head of the answer alone (HEAD).
  void HeadOnly();

  // Runs the transfer to its end and returns libcurl's result.
  CURLcode Perform();
  // The status of the last answer, 0 when none arrived.
  long ResponseStatus() const;
  // The body length the last answer announced, if it did.
  std::optional<std::uint64_t> AnnouncedLength() const;

 private:
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* request);
  static int OnProgress(void* request, curl_off_t downloadTotal, curl_off_t downloaded,
                        curl_off_t uploadTotal, curl_off_t uploaded);
  CURLcode RunTransfer();

  CURL* handle_;
  Sink& sink_;
  HttpTimeouts timeouts_;
  std::optional<TransferWatch> watch_;
  bool bodyBegun_ = false;
  bool expired_ = false;
};

}  // namespace pelk
