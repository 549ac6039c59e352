#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace pelk {

// Where an HTTP client hands the body of an answer, piece by piece. Returning
// false from either call ends the transfer.
class BodySink {
 public:
  virtual ~BodySink() = default;
  // Called once before the first piece of the body, with the length the
  // answer announced, if any.
  virtual bool Begin(std::optional<std::uint64_t> /*announcedBytes*/) { return true; }
  virtual bool Take(const char* data, std::size_t size) = 0;
  // Called while the transfer runs, also while no byte arrives: at least
  // every 50 ms.
  virtual void Tick() {}
  // Asked with every tick and between pieces: true ends the transfer as a
  // cancelled one.
  virtual bool StopWanted() { return false; }
};

}  // namespace pelk
