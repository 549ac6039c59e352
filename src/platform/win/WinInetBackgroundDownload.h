#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/HttpTimeouts.h"

namespace pelk {

// A download's WinINet request and reads, made on a thread of their own.
// WinINet's calls block, the connection up to its time-out and each read
// until bytes arrive, while the caller must go on hearing of the transfer to
// keep a window painted: so the caller waits here at most kTickInterval at a
// time, ticking in between, as the libcurl client's loop does.
class WinInetBackgroundDownload {
 public:
  static constexpr std::chrono::milliseconds kTickInterval{50};

  // The answer's head, or the failure that came instead (opened false).
  struct Head {
    bool opened = false;
    std::uint32_t error = 0;
    long status = 0;
    std::optional<std::uint64_t> contentLength;
  };

  // Sends the request at once.
  WinInetBackgroundDownload(std::string url, HttpTimeouts timeouts);
  // Stops the reads. A read under way is waited for; it ends with the bytes
  // that had arrived, or with the request's time-outs.
  ~WinInetBackgroundDownload();
  WinInetBackgroundDownload(const WinInetBackgroundDownload&) = delete;
  WinInetBackgroundDownload& operator=(const WinInetBackgroundDownload&) = delete;

  // The head; one not opened and without error once Stop() was called.
  Head AwaitHead(const std::function<void()>& tick);
  // The next piece of the body, after AwaitHead of an opened request; empty
  // at its end, after a failure, which error() then tells, and once Stop()
  // was called. The body is read only once this is first called.
  std::vector<char> AwaitPiece(const std::function<void()>& tick);
  std::uint32_t error();
  // Ends the waits at once and the reads after the piece under way; a tick
  // may call it.
  void Stop();
  bool stopped();

 private:
  void Run(const std::string& url, const HttpTimeouts& timeouts);
  // Waits until ready() holds, calling tick after each interval in vain.
  void AwaitWithTicks(std::unique_lock<std::mutex>& lock, const std::function<bool()>& ready,
                      const std::function<void()>& tick);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Head> head_;
  bool bodyWanted_ = false;
  std::deque<std::vector<char>> pieces_;
  std::size_t bytesAhead_ = 0;  // in pieces_
  std::optional<std::uint32_t> endError_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace pelk
