#pragma once

#include <optional>
#include <string>

namespace pelk {

// Asks for a password on the controlling terminal without echoing it.
// Returns nothing when the process has no terminal.
std::optional<std::string> ReadPasswordFromTerminal(const std::string& prompt);

}  // namespace pelk
