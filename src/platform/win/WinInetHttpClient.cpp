#include "platform/win/WinInetHttpClient.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/DownloadCodes.h"
#include "platform/common/BoundedFileSink.h"
#include "platform/common/ListenedSink.h"
#include "platform/common/NativePath.h"
#include "platform/common/StagedFile.h"
#include "platform/win/WinInetBackgroundDownload.h"
#include "platform/win/WinInetRequest.h"
#include "platform/win/WindowsError.h"

namespace pelk {
namespace {

// libcurl's number for a body that ended before its announced length.
constexpr int kPartialBody = 18;

// The one place where WinINet's failures become transport codes: those with
// a libcurl counterpart take its number, so that a code means the same on
// every system; the rest become -(error - 10000), -2001 to -2999.
std::int32_t TransportCode(std::uint32_t error) {
  switch (error) {
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME:
      return download::FromTransport(1);  // unsupported protocol
    case ERROR_INTERNET_INVALID_URL:
      return download::FromTransport(3);  // malformed address
    case ERROR_INTERNET_NAME_NOT_RESOLVED:
      return download::FromTransport(6);
    case ERROR_INTERNET_CANNOT_CONNECT:
      return download::FromTransport(7);
    case ERROR_INTERNET_TIMEOUT:
    case WSAETIMEDOUT:  // how Wine ends a read that waited out the receive time-out
      return download::FromTransport(28);
    case ERROR_INTERNET_SECURITY_CHANNEL_ERROR:
      return download::FromTransport(35);  // TLS set-up failed
    case ERROR_HTTP_REDIRECT_FAILED:
      return download::FromTransport(47);  // too many or refused redirects
    case ERROR_HTTP_INVALID_SERVER_RESPONSE:
      return download::FromTransport(52);  // no valid answer
    case ERROR_INTERNET_CONNECTION_ABORTED:
    case ERROR_INTERNET_CONNECTION_RESET:
      return download::FromTransport(56);  // receiving failed
    case ERROR_INTERNET_SEC_CERT_CN_INVALID:
    case ERROR_INTERNET_SEC_CERT_DATE_INVALID:
    case ERROR_INTERNET_INVALID_CA:
    case ERROR_INTERNET_SEC_CERT_ERRORS:
      return download::FromTransport(60);  // certificate not trusted
    default:
      if (error > INTERNET_ERROR_BASE && error <= INTERNET_ERROR_LAST) {
        return download::FromTransport(static_cast<int>(error) - 10000);
      }
      return download::FromTransport(kPartialBody);  // a socket failure while reading
  }
}

bool IsSuccessStatus(long status) { return status >= 200 && status <= 299; }

// Whether the body ended as announced; without an announced length the end of
// the connection is the end of the body.
bool BodyComplete(const std::optional<std::uint64_t>& announced, std::uint64_t received) {
  return !announced || *announced == received;
}

// The first maxBytes bytes of the body, fewer only when it is shorter; nothing
// when the request failed before they arrived.
std::optional<std::string> FirstBytesOf(WinInetRequest& request, std::size_t maxBytes) {
  if (!request.opened()) return std::nullopt;
  std::string bytes(maxBytes, '\0');
  std::size_t have = 0;
  while (have < maxBytes) {
    const std::size_t got = request.Read(bytes.data() + have, maxBytes - have);
    if (got == 0) break;
    have += got;
  }
  if (request.error() != 0 || (have < maxBytes && !BodyComplete(request.ContentLength(), have))) return std::nullopt;
  bytes.resize(have);
  return bytes;
}

}  // namespace

WinInetHttpClient::WinInetHttpClient(HttpTimeouts timeouts, std::uint64_t maxDownloadBytes)
    : timeouts_(timeouts), maxDownloadBytes_(maxDownloadBytes) {}

std::string WinInetHttpClient::ReadFirstBytes(const std::string& url, std::size_t maxBytes) {
  if (maxBytes == 0) return {};
  WinInetRequest request(url, timeouts_);
  return FirstBytesOf(request, maxBytes).value_or(std::string());
}

// WinINet has read the head when the request opens, so an error status is
// known before a byte of its page is read.
HttpReply WinInetHttpClient::ReadReply(const std::string& url, std::size_t maxBytes) {
  WinInetRequest request(url, timeouts_);
  const long status = request.Status();
  if (status >= 400) return {status, {}};
  std::optional<std::string> body = FirstBytesOf(request, maxBytes);
  if (!body) {
    const std::int32_t failure =
        request.error() != 0 ? TransportCode(request.error()) : download::FromTransport(kPartialBody);
    return {0, {}, failure};
  }
  return {status, std::move(*body)};
}

std::optional<std::uint64_t> WinInetHttpClient::ContentLength(const std::string& url) {
  WinInetRequest request(url, timeouts_, WinInetRequest::Method::kHead);
  if (!IsSuccessStatus(request.Status())) return std::nullopt;
  return request.ContentLength();
}

std::int32_t WinInetHttpClient::DownloadToFile(const std::string& url, const std::string& localPath,
                                               DownloadListener& listener) {
  StagedFile file(NativePath(localPath));
  if (file.error() != 0) return download::FromLocalFile(file.error());
  WinInetBackgroundDownload transfer(url, timeouts_);
  const WinInetBackgroundDownload::Head head = transfer.AwaitHead([&] {
    listener.OnProgress(0, 0);
    if (listener.StopWanted()) transfer.Stop();
  });
  if (transfer.stopped()) return download::kCancelled;
  if (!head.opened) return TransportCode(head.error);
  if (!IsSuccessStatus(head.status)) return download::FromHttpStatus(head.status);
  BoundedFileSink sink(file, maxDownloadBytes_);
  ListenedSink listened(sink, listener);
  if (!listened.Begin(head.contentLength)) return *sink.refusal();
  const auto tick = [&] {
    listened.Tick();
    if (listened.StopWanted()) transfer.Stop();
  };
  std::uint64_t received = 0;
  for (std::vector<char> piece = transfer.AwaitPiece(tick); !piece.empty(); piece = transfer.AwaitPiece(tick)) {
    if (!listened.Take(piece.data(), piece.size())) {
      return sink.refusal() ? *sink.refusal() : download::FromLocalFile(file.error());
    }
    tick();
    received += piece.size();
  }
  if (transfer.stopped()) return download::kCancelled;
  if (transfer.error() != 0) return TransportCode(transfer.error());
  if (!BodyComplete(head.contentLength, received)) return download::FromTransport(kPartialBody);
  return file.Commit() ? download::kComplete : download::FromLocalFile(file.error());
}

}  // namespace pelk
