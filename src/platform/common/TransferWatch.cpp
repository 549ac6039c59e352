/*
 * Tracks a request's body bytes over time to tell when it has stalled or has stayed too slow on
 * average.
 */
#include "platform/common/TransferWatch.h"

namespace pelk {
namespace {

// Samples closer together than this add nothing but memory: the window is
// measured to within one part in this many.
constexpr int kSamplesPerWindow = 32;

}  // namespace

TransferWatch::TransferWatch(const HttpTimeouts& rules, Clock::time_point start)
    : rules_(rules), lastProgress_(start), samples_{Sample{start, 0}} {}

bool TransferWatch::Expired(Clock::time_point now, std::uint64_t receivedBytes) {
  const std::uint64_t total = Total(receivedBytes);
  if (total > lastTotal_) {
    lastTotal_ = total;
    lastProgress_ = now;
  }
  Remember(now, total);
  return now - lastProgress_ >= rules_.idle || TooSlow(now, total);
}

std::uint64_t TransferWatch::Total(std::uint64_t receivedBytes) {
  // After a redirect the count restarts: 500 bytes, then 200 received, gives a total of 700.
  if (receivedBytes < lastReceived_) earlierAnswers_ += lastReceived_;
  lastReceived_ = receivedBytes;
  return earlierAnswers_ + receivedBytes;
}

void TransferWatch::Remember(Clock::time_point now, std::uint64_t total) {
  if (now - samples_.back().time >= rules_.averageWindow / kSamplesPerWindow) {
    samples_.push_back({now, total});
  }
  const Clock::time_point windowStart = now - rules_.averageWindow;
  while (samples_.size() > 1 && samples_[1].time <= windowStart) samples_.pop_front();
}

bool TransferWatch::TooSlow(Clock::time_point now, std::uint64_t total) const {
  const Sample& base = samples_.front();
  if (now - base.time < rules_.averageWindow) return false;
  const auto windowMs = static_cast<std::uint64_t>(rules_.averageWindow.count());
  // Compares in integers, bytes per window against rate times the window taken as milliseconds: at
  // 100 bytes per second over 10000 ms, fewer than 1000 bytes is too slow.
  return (total - base.bytes) * 1000 < rules_.minimumBytesPerSecond * windowMs;
}

}  // namespace pelk
