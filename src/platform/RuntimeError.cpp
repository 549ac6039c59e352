/*
 * Constructs the launcher's exception, which keeps an error number beside its description, and
 * formats the descriptions of failed system calls.
 */
#include "platform/RuntimeError.h"

#include <utility>

namespace pelk {

RuntimeError::RuntimeError(std::int32_t number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

// For example, "rename", "x" and "busy" give "rename 'x': busy".
std::string SystemFailureDescription(std::string_view operation, std::string_view path, std::string_view reason) {
  std::string description(operation);
  description += " '";
  description += path;
  description += "': ";
  description += reason;
  return description;
}

}  // namespace pelk
