#include <limits>

#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "publish/Commands.h"

namespace pelk::publish {

std::int32_t ParsePublishedRevision(const std::string& text, const std::string& what) {
  const auto refuse = [&] {
    throw RuntimeError(err::kPublishRefused, "Read " + what + ": '" + text +
                                                 "' is not a revision number from 1 to 2147483647");
  };
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) refuse();
  const long long value = std::stoll(text);
  if (value < 1 || value > std::numeric_limits<std::int32_t>::max()) refuse();
  return static_cast<std::int32_t>(value);
}

}  // namespace pelk::publish
