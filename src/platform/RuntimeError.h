#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pelk {

// The one failure that travels from a failing operation up to the error trap
// of the handler that called it. The number is one of ErrorNumbers.h; the
// description names the operation and the path or address that failed.
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(std::int32_t number, std::string description);

  std::int32_t number() const { return number_; }
  const std::string& description() const { return description_; }

 private:
  std::int32_t number_;
  std::string description_;
};

// "<operation> '<path>': <reason>", the description of a failed system call.
std::string SystemFailureDescription(std::string_view operation, std::string_view path, std::string_view reason);

}  // namespace pelk
