/*
 * Runs a WinINet request on a thread of its own and hands the head and body to the caller through
 * members guarded by mutex_ and signalled on changed_. The thread publishes the head, then waits
 * until AwaitPiece first asks for the body or Stop is called. It then queues pieces, pausing while
 * 4 MiB or more lie unread. The caller's waits wake every kTickInterval to call tick outside the
 * lock, so a tick may call Stop.
 */
#include "platform/win/WinInetBackgroundDownload.h"

#include "platform/win/WinInetRequest.h"

namespace pelk {
namespace {

constexpr std::size_t kPieceBytes = 1024 * 1024;
// How far the reads may run ahead of the file, in bytes: pieces come in
// whatever size has arrived.
constexpr std::size_t kBytesAhead = 4 * kPieceBytes;

}  // namespace

// thread_ is declared last, so every other member exists before Run touches it.
WinInetBackgroundDownload::WinInetBackgroundDownload(std::string url, HttpTimeouts timeouts)
    : thread_([this, url = std::move(url), timeouts] { Run(url, timeouts); }) {}

WinInetBackgroundDownload::~WinInetBackgroundDownload() {
  Stop();
  // Stop comes before join, so a thread waiting for the body or for room wakes and returns.
  thread_.join();
}

void WinInetBackgroundDownload::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
}

bool WinInetBackgroundDownload::stopped() {
  std::lock_guard lock(mutex_);
  return stopping_;
}

void WinInetBackgroundDownload::Run(const std::string& url, const HttpTimeouts& timeouts) {
  WinInetRequest request(url, timeouts);
  std::unique_lock lock(mutex_);
  head_ = Head{request.opened(), request.error(), request.Status(), request.ContentLength()};
  changed_.notify_all();
  changed_.wait(lock, [this] { return bodyWanted_ || stopping_; });
  // A read hands over only what has arrived, often a few KiB: each piece
  // takes its own size, not the buffer's.
  std::vector<char> buffer(kPieceBytes);
  while (!stopping_) {
    // The lock is dropped across the blocking read, so the caller's waits and Stop go on
    // meanwhile.
    lock.unlock();
    const std::size_t got = request.Read(buffer.data(), buffer.size());
    std::vector<char> piece(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
    lock.lock();
    // An empty read ends the body, either at its end or after a failure. Setting endError_ lets
    // waiting callers see the end.
    if (piece.empty()) {
      endError_ = request.error();
      changed_.notify_all();
      return;
    }
    bytesAhead_ += piece.size();
    pieces_.push_back(std::move(piece));
    changed_.notify_all();
    changed_.wait(lock, [this] { return bytesAhead_ < kBytesAhead || stopping_; });
  }
}

void WinInetBackgroundDownload::AwaitWithTicks(std::unique_lock<std::mutex>& lock,
                                               const std::function<bool()>& ready,
                                               const std::function<void()>& tick) {
  while (!changed_.wait_for(lock, kTickInterval, ready)) {
    lock.unlock();
    tick();
    lock.lock();
  }
}

WinInetBackgroundDownload::Head WinInetBackgroundDownload::AwaitHead(const std::function<void()>& tick) {
  std::unique_lock lock(mutex_);
  AwaitWithTicks(lock, [this] { return head_.has_value() || stopping_; }, tick);
  return stopping_ ? Head{} : *head_;
}

std::vector<char> WinInetBackgroundDownload::AwaitPiece(const std::function<void()>& tick) {
  std::unique_lock lock(mutex_);
  // Only now: a caller that turns the answer down leaves its body unread.
  if (!bodyWanted_) {
    bodyWanted_ = true;
    changed_.notify_all();
  }
  AwaitWithTicks(lock, [this] { return !pieces_.empty() || endError_.has_value() || stopping_; }, tick);
  // Once stopping_ is set, pieces still queued are not handed out.
  if (pieces_.empty() || stopping_) return {};
  std::vector<char> piece = std::move(pieces_.front());
  pieces_.pop_front();
  bytesAhead_ -= piece.size();
  changed_.notify_all();
  return piece;
}

std::uint32_t WinInetBackgroundDownload::error() {
  std::lock_guard lock(mutex_);
  return endError_.value_or(0);
}

}  // namespace pelk
