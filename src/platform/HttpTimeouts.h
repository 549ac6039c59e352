#pragma once

#include <chrono>
#include <cstdint>

namespace pelk {

// How long a request may wait, and how slowly it may move, before it counts
// as failed with the time-out code. The launcher's window is blocked while a
// request runs, so all of them stay in seconds.
struct HttpTimeouts {
  // Resolving the host and setting up the connection (TLS included).
  std::chrono::milliseconds connect;
  // A stretch this long in which not a single byte of the answer's body
  // arrives ends the request. It is counted from the start of the request,
  // so it also bounds the wait for the answer to begin.
  std::chrono::milliseconds idle;
  // From the moment the request has run this long, the body bytes of the
  // last window must average at least minimumBytesPerSecond; a transfer that
  // keeps that pace is never cut off, however long it takes.
  std::chrono::milliseconds averageWindow = std::chrono::seconds(30);
  std::uint64_t minimumBytesPerSecond = 1024;
};

// What the launcher uses: a dead or unreachable server is given up after 10
// seconds of connecting, a silent one 15 seconds after the start of the
// request or its last byte, a trickling one once its last 30 seconds brought
// less than 30 KiB.
inline constexpr HttpTimeouts kUserFacingTimeouts{std::chrono::seconds(10), std::chrono::seconds(15)};

}  // namespace pelk
