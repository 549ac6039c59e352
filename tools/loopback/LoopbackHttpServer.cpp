#include "loopback/LoopbackHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include "loopback/LoopbackConnection.h"

namespace pelk::loopback {
namespace {

constexpr int kAcceptPollMs = 20;
// Stream routes shrink their send buffer to this, so their sent counter stays close to what the
// client has read.
constexpr int kStreamSendBuffer = 64 * 1024;
// SendFile reads and sends in pieces of this size, so a large file is never held whole in memory.
constexpr std::size_t kFilePieceBytes = 256 * 1024;
// A trickle wakes this often and sends whatever the elapsed time allows.
constexpr std::chrono::milliseconds kTrickleStep{20};
const std::string kTrickleSeed = "0123456789";

std::optional<std::uint64_t> LengthOf(std::uint64_t totalBytes) {
  // kEndless means no Content-Length header; any other total is announced.
  if (totalBytes == kEndless) return std::nullopt;
  return totalBytes;
}

// size bytes of the repeated seed, starting offset bytes into the body.
std::string TrickleBytes(std::uint64_t offset, std::size_t size) {
  std::string bytes;
  // Example: offset 8 and size 4 give '8901', so pieces sent one after another join into one
  // unbroken repetition.
  for (std::size_t i = 0; i < size; ++i) bytes += kTrickleSeed[(offset + i) % kTrickleSeed.size()];
  return bytes;
}

// Drops any query: '/a/b?x=1' becomes '/a/b', and a target with no '?' is kept whole.
std::string PathOf(const std::string& target) { return target.substr(0, target.find('?')); }

// For port 0 the system picks a free port; getsockname reads the bound port, which is written back
// through port.
int ListenOnLoopback(int* port) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) throw std::runtime_error("loopback server: socket failed");
  // A fixed port must be usable again right after an earlier server ended.
  const int reuse = 1;
  ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(*port));
  socklen_t length = sizeof address;
  // Any failing step closes the socket before throwing; the message names the port that was asked
  // for, which is 0 when the system was to choose.
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, SOMAXCONN) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener);
    throw std::runtime_error("loopback server: cannot listen on 127.0.0.1:" + std::to_string(*port));
  }
  *port = ntohs(address.sin_port);
  return listener;
}

void SendNotFound(LoopbackConnection& connection) {
  static const std::string body = "<html><body><h1>404 Not Found</h1></body></html>";
  if (connection.SendHead(404, body.size(), "Content-Type: text/html\r\n")) connection.SendAll(body);
}

void SendFile(LoopbackConnection& connection, const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  std::error_code error;
  // file_size reports an error for a missing path and for a folder, so both get a 404.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (fd < 0 || error) {
    if (fd >= 0) ::close(fd);
    SendNotFound(connection);
    return;
  }
  std::string piece(kFilePieceBytes, '\0');
  // Pages must arrive as pages, or a browser offers to save them.
  const std::string type = file.extension() == ".html" ? "text/html; charset=utf-8" : "application/octet-stream";
  // The announced length is the size read before sending. The loop ends at end of file, on a read
  // error, or once SendAll fails because the client left or the server is stopping.
  bool going = connection.SendHead(200, size, "Content-Type: " + type + "\r\n");
  while (going) {
    const ssize_t got = ::read(fd, piece.data(), piece.size());
    going = got > 0 && connection.SendAll(std::string_view(piece.data(), static_cast<std::size_t>(got)));
  }
  ::close(fd);
}

// A relative path with '..' anywhere, even inside a name such as 'a..b', or with a backslash, gets
// a 404.
bool ClimbsOut(const std::string& relative) {
  return relative.find("..") != std::string::npos || relative.find('\\') != std::string::npos;
}

}  // namespace

const std::string* ReceivedRequest::FindHeader(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    // Names compare without regard to case, and the first matching header wins.
    if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), name.size()) == 0) return &value;
  }
  return nullptr;
}

std::string ReceivedRequest::Header(std::string_view name) const {
  const std::string* value = FindHeader(name);
  // An absent header and an empty one both give an empty string; HasHeader tells them apart.
  return value != nullptr ? *value : std::string();
}

bool ReceivedRequest::HasHeader(std::string_view name) const { return FindHeader(name) != nullptr; }

LoopbackHttpServer::LoopbackHttpServer(int port) : port_(port) {
  listener_ = ListenOnLoopback(&port_);
  // The thread starts only after port_ holds the bound port, so Url is correct as soon as the
  // constructor returns.
  acceptor_ = std::thread(&LoopbackHttpServer::AcceptLoop, this);
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

void LoopbackHttpServer::Stop() {
  // exchange lets only the first call go on, so the destructor's call after an explicit Stop
  // returns here.
  if (stopping_.exchange(true)) return;
  // The acceptor is joined first, so no worker is added to workers_ while the workers are joined.
  acceptor_.join();
  for (Worker& worker : workers_) worker.thread.join();
  workers_.clear();
  ::close(listener_);
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackHttpServer::AddRoute(const std::string& path, Route route) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // A later route for the same path replaces the earlier one.
  exactRoutes_[path] = std::move(route);
}

void LoopbackHttpServer::ServeBody(const std::string& path, std::string body, int status,
                                   std::string contentType) {
  AddRoute(path, [body = std::move(body), status, contentType = std::move(contentType)](
                     LoopbackConnection& connection, const ReceivedRequest&) {
    if (connection.SendHead(status, body.size(), "Content-Type: " + contentType + "\r\n")) {
      connection.SendAll(body);
    }
  });
}

SentBytes LoopbackHttpServer::ServeStream(const std::string& path, std::uint64_t totalBytes,
                                          std::string pattern, std::size_t pieceBytes) {
  // The counter is shared between the caller and the route, and it adds up the bytes of every
  // request to the path.
  auto sent = std::make_shared<std::atomic<std::uint64_t>>(0);
  // Whole repetitions of the pattern, so that the body repeats it without a seam.
  std::string piece;
  while (piece.size() < pieceBytes) piece += pattern;
  AddRoute(path, [sent, totalBytes, piece = std::move(piece)](LoopbackConnection& connection,
                                                              const ReceivedRequest&) {
    connection.LimitSendBuffer(kStreamSendBuffer);
    if (!connection.SendHead(200, LengthOf(totalBytes))) return;
    for (std::uint64_t left = totalBytes; left > 0;) {
      // The last piece is cut to what is left: with totalBytes 20 and a 9-byte piece, it sends 9,
      // 9 and 2.
      const std::size_t size = left < piece.size() ? static_cast<std::size_t>(left) : piece.size();
      if (!connection.SendAll(std::string_view(piece.data(), size))) return;
      *sent += size;
      left -= size;
    }
  });
  return sent;
}

SentBytes LoopbackHttpServer::ServeTrickle(const std::string& path, std::uint64_t totalBytes,
                                           std::uint64_t bytesPerSecond) {
  auto sent = std::make_shared<std::atomic<std::uint64_t>>(0);
  AddRoute(path, [sent, totalBytes, bytesPerSecond](LoopbackConnection& connection, const ReceivedRequest&) {
    if (!connection.SendHead(200, LengthOf(totalBytes))) return;
    const auto start = std::chrono::steady_clock::now();
    for (std::uint64_t done = 0; done < totalBytes;) {
      if (!connection.Pause(kTrickleStep)) return;
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
      // Due bytes follow the time since the start and are capped at totalBytes. Example: at 100
      // bytes per second, 0.05 s after the start, 5 bytes are due.
      const double due = std::min(elapsed.count() * static_cast<double>(bytesPerSecond), static_cast<double>(totalBytes));
      // Less than one new byte is due yet, so the loop waits another step.
      if (due < static_cast<double>(done + 1)) continue;
      // The cast drops the fraction. Due is worked out again from the start time on each step, so
      // the dropped part is sent later and not lost.
      const auto size = static_cast<std::size_t>(due - static_cast<double>(done));
      if (!connection.SendAll(TrickleBytes(done, size))) return;
      done += size;
      *sent += size;
    }
  });
  return sent;
}

void LoopbackHttpServer::ServeHeadersThenStall(const std::string& path, std::uint64_t announcedLength) {
  AddRoute(path, [announcedLength](LoopbackConnection& connection, const ReceivedRequest&) {
    // The client gets the length and then no body; the connection is held until the client closes
    // or the server stops.
    if (connection.SendHead(200, announcedLength)) connection.WaitForClientToLeave();
  });
}

void LoopbackHttpServer::ServeSilence(const std::string& path) {
  AddRoute(path, [](LoopbackConnection& connection, const ReceivedRequest&) {
    // Sends no response at all, not even a status line.
    connection.WaitForClientToLeave();
  });
}

void LoopbackHttpServer::ServeCutOff(const std::string& path, std::string sentPart,
                                     std::uint64_t announcedLength) {
  AddRoute(path, [sentPart = std::move(sentPart), announcedLength](LoopbackConnection& connection,
                                                                   const ReceivedRequest&) {
    // Announcing more than sentPart holds and then closing gives a body cut short.
    if (connection.SendHead(200, announcedLength)) connection.SendAll(sentPart);
  });
}

void LoopbackHttpServer::ServeRedirect(const std::string& path, std::string location, int status) {
  AddRoute(path, [location = std::move(location), status](LoopbackConnection& connection,
                                                          const ReceivedRequest&) {
    // Content-Length is 0, with a Location header and no body.
    connection.SendHead(status, 0, "Location: " + location + "\r\n");
  });
}

void LoopbackHttpServer::ServeFolder(const std::string& prefix, std::filesystem::path folder) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Folder routes are kept apart from exact ones, and FindRoute uses them only when no exact route
  // matches.
  folderRoutes_[prefix] = [prefix, folder = std::move(folder)](LoopbackConnection& connection,
                                                               const ReceivedRequest& request) {
    // FindRoute hands this route only paths that start with prefix. Example: prefix '/files/' and
    // target '/files/a/b.zip?x' give 'a/b.zip'.
    const std::string relative = PathOf(request.target).substr(prefix.size());
    if (ClimbsOut(relative)) {
      SendNotFound(connection);
      return;
    }
    // A file that cannot be opened and sized here gets a 404 from SendFile.
    SendFile(connection, folder / relative);
  };
}

std::vector<ReceivedRequest> LoopbackHttpServer::requests() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Returns a copy taken under the lock, so a test can read it while workers keep recording.
  return requests_;
}

LoopbackHttpServer::Route LoopbackHttpServer::FindRoute(const std::string& target) const {
  const std::string path = PathOf(target);
  const std::lock_guard<std::mutex> lock(mutex_);
  // Exact matches are tried first. Otherwise the longest folder prefix the path starts with wins,
  // such as '/a/' over '/' for '/a/x'.
  if (const auto exact = exactRoutes_.find(path); exact != exactRoutes_.end()) return exact->second;
  const Route* best = nullptr;
  std::size_t bestLength = 0;
  for (const auto& [prefix, route] : folderRoutes_) {
    if (path.compare(0, prefix.size(), prefix) == 0 && prefix.size() >= bestLength) {
      best = &route;
      bestLength = prefix.size();
    }
  }
  if (best != nullptr) return *best;
  // With no matching route, the answer is a 404 page.
  return [](LoopbackConnection& connection, const ReceivedRequest&) { SendNotFound(connection); };
}

void LoopbackHttpServer::AcceptLoop() {
  while (!stopping_) {
    // Finished workers are joined on every pass, so threads of ended connections do not pile up
    // until Stop.
    JoinFinishedWorkers();
    pollfd entry{listener_, POLLIN, 0};
    // The 20 ms poll timeout bounds how long the loop takes to notice stopping_.
    if (::poll(&entry, 1, kAcceptPollMs) <= 0) continue;
    const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    // A failed accept is skipped, and the loop polls again.
    if (socket < 0) continue;
    // The done flag is shared with the worker thread, so JoinFinishedWorkers joins only threads
    // that have finished.
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers_.push_back({std::thread([this, socket, done] {
                          Serve(socket);
                          *done = true;
                        }),
                        done});
  }
}

void LoopbackHttpServer::JoinFinishedWorkers() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (*it->done) {
      it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

void LoopbackHttpServer::Serve(int socket) {
  LoopbackConnection connection(socket, stopping_);
  const std::optional<ReceivedRequest> request = connection.ReadRequest();
  // A connection that sent no well-formed head is closed without a response and is not recorded.
  if (!request) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The request is recorded before its route runs, so a test sees it even while the route is
    // still sending or waiting.
    requests_.push_back(*request);
  }
  // The route runs outside the lock, so a long route does not hold up AddRoute, requests() or
  // other workers.
  FindRoute(request->target)(connection, *request);
}

}  // namespace pelk::loopback
