#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "loopback/LoopbackHttpServer.h"

namespace pelk::loopback {

// One accepted connection of LoopbackHttpServer. Every wait polls in short
// steps and gives up once the server is stopping, so no call blocks a stop.
// Closes the socket when destroyed.
class LoopbackConnection {
 public:
  LoopbackConnection(int socket, const std::atomic<bool>& stopping);
  ~LoopbackConnection();
  LoopbackConnection(const LoopbackConnection&) = delete;
  LoopbackConnection& operator=(const LoopbackConnection&) = delete;

  // Reads and parses the request head; nothing when the client sent no
  // well-formed one before closing, or the server is stopping.
  std::optional<ReceivedRequest> ReadRequest();

  // Sends the status line and headers, with Connection: close, and for
  // contentLength also the Content-Length header.
  bool SendHead(int status, std::optional<std::uint64_t> contentLength,
                std::string_view extraHeaders = {});
  // Returns false once the client has gone or the server is stopping.
  bool SendAll(std::string_view bytes);
  // Keeps the kernel's send buffer small, so that what was sent is close to
  // what the client took.
  void LimitSendBuffer(int bytes);
  // Waits for length; false once the server is stopping.
  bool Pause(std::chrono::milliseconds length);
  // Returns when the client closes its side or the server is stopping.
  void WaitForClientToLeave();

 private:
  bool WaitFor(short events);

  int socket_;
  const std::atomic<bool>& stopping_;
};

}  // namespace pelk::loopback
