#pragma once

#include <chrono>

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

}  // namespace pelk
