#include "platform/RuntimeError.h"

#include <utility>

namespace pelk {

RuntimeError::RuntimeError(std::int32_t number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

}  // namespace pelk
