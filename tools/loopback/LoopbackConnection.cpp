/*
 * Handles one accepted socket for LoopbackHttpServer: it reads a request head, parses its method,
 * target and headers, and writes responses. Every wait goes through WaitFor, which polls in 20 ms
 * steps and checks the shared stopping flag after each poll. Reads, sends and client waits
 * therefore give up soon after the server starts stopping. Every response closes the connection,
 * and the destructor shuts down the write side and closes the socket.
 */
#include "loopback/LoopbackConnection.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace pelk::loopback {
namespace {

constexpr int kPollStepMs = 20;
// The size is checked before each read, so a head can grow to one 4096-byte piece past this limit
// before it is given up on.
constexpr std::size_t kMaxHeadBytes = 64 * 1024;

const char* ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // Unlisted statuses still get a reason phrase, the word Status, so the status line stays
    // well-formed.
    default: return "Status";
  }
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Takes the head up to and including the CRLF that ends its last header line. Example: 'GET /a?x
// HTTP/1.1\r\nHost: h\r\n' gives method GET, target /a?x and one header (Host, h). A request line
// with fewer than two blanks yields nothing, and a header line with no colon is skipped.
std::optional<ReceivedRequest> ParseHead(std::string_view head) {
  ReceivedRequest request;
  std::size_t lineEnd = head.find("\r\n");
  const std::string_view requestLine = head.substr(0, lineEnd);
  const std::size_t firstBlank = requestLine.find(' ');
  const std::size_t secondBlank = requestLine.find(' ', firstBlank + 1);
  if (firstBlank == std::string_view::npos || secondBlank == std::string_view::npos) return std::nullopt;
  request.method = requestLine.substr(0, firstBlank);
  request.target = requestLine.substr(firstBlank + 1, secondBlank - firstBlank - 1);
  // The lineEnd + 2 < head.size() test stops at the final CRLF, so no empty line after it is
  // parsed.
  while (lineEnd != std::string_view::npos && lineEnd + 2 < head.size()) {
    const std::size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string_view line = head.substr(start, lineEnd - start);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    request.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return request;
}

}  // namespace

LoopbackConnection::LoopbackConnection(int socket, const std::atomic<bool>& stopping)
    : socket_(socket), stopping_(stopping) {}

LoopbackConnection::~LoopbackConnection() {
  ::shutdown(socket_, SHUT_WR);
  ::close(socket_);
}

bool LoopbackConnection::WaitFor(short events) {
  for (;;) {
    pollfd entry{socket_, events, 0};
    const int ready = ::poll(&entry, 1, kPollStepMs);
    // The flag is read after every poll, even one that found the socket ready, so a stop wins over
    // pending data.
    if (stopping_) return false;
    // A socket that is ready with only error or hang-up bits set counts as not ready, which ends
    // the caller's wait.
    if (ready > 0) return (entry.revents & events) != 0;
    // A timeout or an interrupted poll just polls again.
    if (ready < 0 && errno != EINTR) return false;
  }
}

std::optional<ReceivedRequest> LoopbackConnection::ReadRequest() {
  std::string head;
  char piece[4096];
  while (head.find("\r\n\r\n") == std::string::npos) {
    if (head.size() > kMaxHeadBytes || !WaitFor(POLLIN)) return std::nullopt;
    const ssize_t got = ::recv(socket_, piece, sizeof piece, 0);
    // Zero means the client closed before sending a full head.
    if (got == 0) return std::nullopt;
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return std::nullopt;
    }
    head.append(piece, static_cast<std::size_t>(got));
  }
  // Keeps one CRLF of the blank-line terminator, so every header line ParseHead sees ends in CRLF;
  // bytes read past the head are dropped.
  return ParseHead(head.substr(0, head.find("\r\n\r\n") + 2));
}

bool LoopbackConnection::SendHead(int status, std::optional<std::uint64_t> contentLength,
                                  std::string_view extraHeaders) {
  std::string head = "HTTP/1.1 " + std::to_string(status) + " " + ReasonPhrase(status) + "\r\n";
  if (contentLength) head += "Content-Length: " + std::to_string(*contentLength) + "\r\n";
  head += extraHeaders;
  // Every response ends the connection, so at most one request is read per connection.
  head += "Connection: close\r\n\r\n";
  return SendAll(head);
}

bool LoopbackConnection::SendAll(std::string_view bytes) {
  while (!bytes.empty()) {
    if (!WaitFor(POLLOUT)) return false;
    // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE. MSG_DONTWAIT turns a full buffer into
    // EAGAIN, which loops back to WaitFor.
    const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

void LoopbackConnection::LimitSendBuffer(int bytes) {
  ::setsockopt(socket_, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

bool LoopbackConnection::Pause(std::chrono::milliseconds length) {
  // Sleeps the whole length without polling, so a stop can wait up to that long here.
  std::this_thread::sleep_for(length);
  return !stopping_;
}

void LoopbackConnection::WaitForClientToLeave() {
  char piece[512];
  while (WaitFor(POLLIN)) {
    // Anything the client still sends is read and dropped; a result of zero, the client's close,
    // ends the wait.
    const ssize_t got = ::recv(socket_, piece, sizeof piece, MSG_DONTWAIT);
    if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) return;
  }
}

}  // namespace pelk::loopback
