#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelk {

// What a bounded read brought back from the server.
struct HttpReply {
  // The HTTP status of the final answer, after redirects; 0 when no whole
  // answer arrived (unreachable, cut short, timed out).
  long status = 0;
  // The first bytes of its body; empty for a status of 400 or more, whose
  // error page is not read.
  std::string body;
  // With status 0: the download code (DownloadCodes.h) of what kept the
  // answer from arriving whole, e.g. -7 for a refused connection; else 0.
  std::int32_t failure = 0;
};

// Told about a download while it runs, on the calling thread.
class DownloadListener {
 public:
  virtual ~DownloadListener() = default;
  // The body's bytes in order, as they are written to the file.
  virtual void OnBody(std::string_view bytes) = 0;
  // received body bytes so far and the announced total (0 when unknown);
  // called at least once a second while the transfer runs.
  virtual void OnProgress(std::uint64_t received, std::uint64_t total) = 0;
  // Asked as often as OnProgress is called: true stops the transfer within a
  // second, and the download ends with download::kCancelled.
  virtual bool StopWanted() { return false; }
};

// HTTP reads of the update server and the connectivity probe. Neither call
// throws: failures show in the result.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  static HttpClient& Default();

  // Returns the first bytes of the body at url, at most maxBytes of them and
  // fewer only when the body is shorter; the rest of the body is not fetched.
  // The HTTP status is not looked at: an error page is read like any body.
  // Returns the empty text when the address cannot be read at all, or the
  // transfer fails before the bytes have arrived (cut short, timed out).
  virtual std::string ReadFirstBytes(const std::string& url, std::size_t maxBytes) = 0;

  // The same bounded read for a resource that must be there: says which
  // status the server answered, so that a missing resource (404) is told
  // from one that came with unexpected content.
  virtual HttpReply ReadReply(const std::string& url, std::size_t maxBytes) = 0;

  // The length of the resource at url as the server announces it, asked
  // without its body (an HTTP HEAD request, redirects followed). Nothing when
  // the answer is not a success, announces no length, or does not arrive.
  virtual std::optional<std::uint64_t> ContentLength(const std::string& url) = 0;

  // Stores the complete resource at url in the file localPath. Returns 0 on
  // success and a non-zero download code otherwise (see DownloadCodes.h);
  // after a failure, a stop the listener wanted included, no partial file is
  // left at localPath.
  // The listener hears of the body and of the progress while it arrives.
  virtual std::int32_t DownloadToFile(const std::string& url, const std::string& localPath,
                                      DownloadListener& listener) = 0;
  // The same for a caller that needs no listener. A class that overrides the
  // form above brings this one along with `using HttpClient::DownloadToFile;`.
  std::int32_t DownloadToFile(const std::string& url, const std::string& localPath);
};

// A listener that wants to hear nothing.
class NoDownloadListener : public DownloadListener {
 public:
  void OnBody(std::string_view) override {}
  void OnProgress(std::uint64_t, std::uint64_t) override {}
};

// Tells two listeners about one download, the first before the second.
class DownloadListenerPair : public DownloadListener {
 public:
  DownloadListenerPair(DownloadListener& first, DownloadListener& second) : first_(first), second_(second) {}
  void OnBody(std::string_view bytes) override {
    first_.OnBody(bytes);
    second_.OnBody(bytes);
  }
  void OnProgress(std::uint64_t received, std::uint64_t total) override {
    first_.OnProgress(received, total);
    second_.OnProgress(received, total);
  }
  bool StopWanted() override { return first_.StopWanted() || second_.StopWanted(); }

 private:
  DownloadListener& first_;
  DownloadListener& second_;
};

inline std::int32_t HttpClient::DownloadToFile(const std::string& url, const std::string& localPath) {
  NoDownloadListener none;
  return DownloadToFile(url, localPath, none);
}

}  // namespace pelk
