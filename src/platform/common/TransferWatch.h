#pragma once

#include <chrono>
#include <cstdint>
#include <deque>

#include "platform/HttpTimeouts.h"

namespace pelk {

// Applies the idle and average rules of HttpTimeouts to the count of body
// bytes a request has received. libcurl's own low-speed check cannot stand
// in: it compares the limit with a moving average of the last five seconds,
// so it fires up to six seconds late after the last byte, and a server that
// sends a short burst every few seconds resets it for ever while averaging
// far below the limit.
class TransferWatch {
 public:
  using Clock = std::chrono::steady_clock;

  TransferWatch(const HttpTimeouts& rules, Clock::time_point start);

  // Takes the count of body bytes received at now and returns true when one
  // of the rules is broken. A count lower than the last one starts the count
  // of a new answer (a redirect was followed); the bytes before it still
  // count.
  bool Expired(Clock::time_point now, std::uint64_t receivedBytes);

 private:
  struct Sample {
    Clock::time_point time;
    std::uint64_t bytes;
  };

  std::uint64_t Total(std::uint64_t receivedBytes);
  void Remember(Clock::time_point now, std::uint64_t total);
  bool TooSlow(Clock::time_point now, std::uint64_t total) const;

  HttpTimeouts rules_;
  Clock::time_point lastProgress_;
  std::uint64_t earlierAnswers_ = 0;
  std::uint64_t lastReceived_ = 0;
  std::uint64_t lastTotal_ = 0;
  // Oldest first; the front is the newest sample at least one window old,
  // once the request has run that long.
  std::deque<Sample> samples_;
};

}  // namespace pelk
