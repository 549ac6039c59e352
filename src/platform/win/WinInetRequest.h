#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/HttpTimeouts.h"
#include "platform/common/TransferWatch.h"

namespace pelk {

// One GET (or HEAD) request on a WinINet session of its own, sent when
// constructed. Failures are kept as the WinINet or Win32 error code of the
// first one.
class WinInetRequest {
 public:
  enum class Method { kGet, kHead };

  WinInetRequest(const std::string& url, const HttpTimeouts& timeouts, Method method = Method::kGet);
  ~WinInetRequest();
  WinInetRequest(const WinInetRequest&) = delete;
  WinInetRequest& operator=(const WinInetRequest&) = delete;

  // Whether the answer's head has arrived.
  bool opened() const { return request_ != nullptr; }
  // The status of the answer; 0 before one arrived.
  long Status() const;
  // The announced body length, when the answer gave one.
  std::optional<std::uint64_t> ContentLength() const;
  // Waits for the next bytes of the body and reads no more than have arrived;
  // returns 0 at its end, and also after a failure, which error() then
  // tells. The idle and pace rules of the time-outs are checked as each
  // piece arrives; a read that waits in vain ends with the receive time-out.
  std::size_t Read(char* buffer, std::size_t size);

  std::uint32_t error() const { return error_; }

 private:
  // Keeps error unless one is kept already.
  void Fail(std::uint32_t error, std::chrono::steady_clock::time_point waitStarted);

  std::chrono::milliseconds idle_;
  TransferWatch watch_;
  std::uint64_t received_ = 0;
  void* session_ = nullptr;
  void* connection_ = nullptr;
  void* request_ = nullptr;
  std::uint32_t error_ = 0;
};

}  // namespace pelk
