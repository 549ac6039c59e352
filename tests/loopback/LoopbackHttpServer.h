#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "loopback/StopSignal.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace pelk::loopback {

class LoopbackListener;

// A request as the server received it.
struct ReceivedRequest {
  std::string method;
  std::string target;  // path and query, as sent
  std::vector<std::pair<std::string, std::string>> headers;  // ordered by name

  // The value of the first header of that name, compared without case;
  // empty when there is none.
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;

 private:
  const std::string* FindHeader(std::string_view name) const;
};

// The body bytes a streamed route has handed to the operating system so far.
using SentBytes = std::shared_ptr<const std::atomic<std::uint64_t>>;

// A body length that stands for a body without end, sent without a
// Content-Length.
inline constexpr std::uint64_t kEndless = UINT64_MAX;

// Answers one request.
using Route = std::function<void(const httplib::Request&, httplib::Response&)>;

// An HTTP/1.1 server (cpp-httplib) on 127.0.0.1 at the given port, or one of
// the system's choosing, for tests and benchmarks. It serves every connection
// on a thread of its own and answers one request per connection. Routes are
// matched by the decoded path (the query is ignored): an exact route first,
// then the longest folder prefix; anything else gets a 404. Routes may be
// added while the server runs. Bodies of a known length honour a Range
// header; a client that takes no byte for 5 s loses its connection.
//
// Stop, or the destructor, ends every connection within a fraction of a
// second, also one of a route that never answers, and waits for all threads.
// A connection that never sends a request, or whose client stopped reading,
// may hold it up for a second or 5 s.
class LoopbackHttpServer {
 public:
  // Throws std::runtime_error when the port cannot be had.
  explicit LoopbackHttpServer(int port = 0);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  void Stop();

  int port() const;
  // "http://127.0.0.1:<port>" followed by path.
  std::string Url(std::string_view path) const;

  // Answers with status and the whole body, with its Content-Length.
  void ServeBody(const std::string& path, std::string body, int status = 200,
                 std::string contentType = "text/plain");
  // Answers 200 with a body of totalBytes (kEndless: without end) that repeats
  // pattern, sent in pieces of about pieceBytes as long as the client reads.
  // The returned counter tells how many body bytes were sent, so a test can
  // see that a client stopped early.
  SentBytes ServeStream(const std::string& path, std::uint64_t totalBytes,
                        std::string pattern = "0123456789", std::size_t pieceBytes = 16 * 1024);
  // Answers 200 with a body of totalBytes (kEndless: without end) that repeats
  // "0123456789", sent in small pieces at about bytesPerSecond until done, the
  // client leaves or the server stops.
  SentBytes ServeTrickle(const std::string& path, std::uint64_t totalBytes, std::uint64_t bytesPerSecond);
  // Answers 200 with body, sent in small pieces at about bytesPerSecond, with
  // its length announced or (announced false) without.
  SentBytes ServePaced(const std::string& path, std::string body, std::uint64_t bytesPerSecond,
                       bool announced = true);
  // Sends the status line and headers announcing announcedLength bytes, then
  // no body byte until the server stops, and closes.
  void ServeHeadersThenStall(const std::string& path, std::uint64_t announcedLength);
  // Reads the request and then sends nothing at all until the server stops;
  // then it announces a body it never sends and closes.
  void ServeSilence(const std::string& path);
  // Announces announcedLength bytes, sends only sentPart and closes.
  void ServeCutOff(const std::string& path, std::string sentPart, std::uint64_t announcedLength);
  // Answers status with a Location header and a short page.
  void ServeRedirect(const std::string& path, std::string location, int status = 302);
  // Serves the files below folder: prefix + "a/b.txt" answers with
  // folder/a/b.txt. Missing files and paths with ".." get a 404.
  void ServeFolder(const std::string& prefix, std::filesystem::path folder);

  // Every request received so far, in order.
  std::vector<ReceivedRequest> requests() const;

 private:
  void AddRoute(const std::string& path, Route route);
  void Answer(const httplib::Request& request, httplib::Response& response);
  Route FindRoute(const std::string& path) const;

  std::unique_ptr<httplib::Server> server_;
  StopSignal stop_;

  mutable std::mutex mutex_;
  std::map<std::string, Route> exactRoutes_;
  std::map<std::string, Route> folderRoutes_;
  std::vector<ReceivedRequest> requests_;

  std::unique_ptr<LoopbackListener> listener_;  // last: serving ends before the routes go
};

}  // namespace pelk::loopback
