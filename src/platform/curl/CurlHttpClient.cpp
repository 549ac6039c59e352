#include "platform/curl/CurlHttpClient.h"

#include <algorithm>

#include "platform/DownloadCodes.h"
#include "platform/common/NativePath.h"
#include "platform/common/StagedFile.h"
#include "platform/common/BoundedFileSink.h"
#include "platform/curl/CurlRequest.h"
#include "platform/common/ListenedSink.h"

namespace pelk {
namespace {

// Large pieces keep the per-call overhead of a package download low.
constexpr long kDownloadBufferBytes = 256 * 1024;

// Keeps the first bytes of the body and stops the transfer as soon as it has
// them, so the rest of the body is never fetched.
class FirstBytes : public CurlRequest::Sink {
 public:
  explicit FirstBytes(std::size_t wanted) : wanted_(wanted) {}

  bool Take(const char* data, std::size_t size) override {
    bytes_.append(data, std::min(size, wanted_ - bytes_.size()));
    return !complete();
  }
  bool complete() const { return bytes_.size() == wanted_; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::size_t wanted_;
  std::string bytes_;
};

enum class StatusRule { kReadAnyBody, kStopAtHttpError };

struct FirstBytesRead {
  bool received = false;   // the bytes wanted, or the whole shorter body, arrived
  bool httpError = false;  // stopped at a status of 400 or more
  CURLcode result = CURLE_OK;
  long status = 0;
  std::string bytes;
};

FirstBytesRead ReadFirst(const std::string& url, const HttpTimeouts& timeouts, std::size_t maxBytes,
                         StatusRule rule) {
  FirstBytes first(maxBytes);
  CurlRequest request(url, timeouts, first);
  if (rule == StatusRule::kStopAtHttpError) request.FailOnHttpError();
  const CURLcode result = request.Perform();
  FirstBytesRead read;
  read.result = result;
  read.status = request.ResponseStatus();
  read.httpError = result == CURLE_HTTP_RETURNED_ERROR;
  // The sink stopping the transfer once it had its bytes is no failure.
  read.received = result == CURLE_OK || (result == CURLE_WRITE_ERROR && first.complete());
  read.bytes = first.bytes();
  return read;
}

bool IsSuccessStatus(long status) { return status >= 200 && status <= 299; }

// The one place where libcurl's outcome becomes a download code.
std::int32_t DownloadCode(CURLcode result, long status, const BoundedFileSink& sink,
                          const StagedFile& file) {
  if (sink.refusal()) return *sink.refusal();
  if (file.error() != 0) return download::FromLocalFile(file.error());
  if (result == CURLE_HTTP_RETURNED_ERROR) return download::FromHttpStatus(status);
  if (result != CURLE_OK) return download::FromTransport(result);
  if (!IsSuccessStatus(status)) return download::FromHttpStatus(status);
  return download::kComplete;
}

}  // namespace

CurlHttpClient::CurlHttpClient(HttpTimeouts timeouts, std::uint64_t maxDownloadBytes)
    : timeouts_(timeouts), maxDownloadBytes_(maxDownloadBytes) {}

std::string CurlHttpClient::ReadFirstBytes(const std::string& url, std::size_t maxBytes) {
  if (maxBytes == 0) return {};
  const FirstBytesRead read = ReadFirst(url, timeouts_, maxBytes, StatusRule::kReadAnyBody);
  return read.received ? read.bytes : std::string();
}

HttpReply CurlHttpClient::ReadReply(const std::string& url, std::size_t maxBytes) {
  const FirstBytesRead read = ReadFirst(url, timeouts_, maxBytes, StatusRule::kStopAtHttpError);
  if (read.httpError) return {read.status, {}};
  if (!read.received) return {0, {}, download::FromTransport(read.result)};
  return {read.status, read.bytes};
}

std::optional<std::uint64_t> CurlHttpClient::ContentLength(const std::string& url) {
  // A HEAD answer has no body to keep.
  FirstBytes none(0);
  CurlRequest request(url, timeouts_, none);
  request.HeadOnly();
  request.FailOnHttpError();
  if (request.Perform() != CURLE_OK || !IsSuccessStatus(request.ResponseStatus())) return std::nullopt;
  return request.AnnouncedLength();
}

std::int32_t CurlHttpClient::DownloadToFile(const std::string& url, const std::string& localPath,
                                            DownloadListener& listener) {
  StagedFile file(NativePath(localPath));
  if (file.error() != 0) return download::FromLocalFile(file.error());
  BoundedFileSink sink(file, maxDownloadBytes_);
  ListenedSink listened(sink, listener);
  CurlRequest request(url, timeouts_, listened);
  request.FailOnHttpError();
  request.SetReceiveBuffer(kDownloadBufferBytes);
  const CURLcode result = request.Perform();
  const std::int32_t code = DownloadCode(result, request.ResponseStatus(), sink, file);
  if (code != download::kComplete) return code;
  return file.Commit() ? download::kComplete : download::FromLocalFile(file.error());
}

}  // namespace pelk
