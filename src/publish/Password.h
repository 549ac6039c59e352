#pragma once

#include <optional>
#include <string>

namespace pelk::publish {

// The secret key's password: PELK_KEY_PASSWORD when it is set, otherwise
// asked on the terminal (twice when confirm is set). Returns nothing when
// neither is available. Throws RuntimeError kPublishRefused when the two
// answers differ or the password is empty.
std::optional<std::string> ReadKeyPassword(bool confirm);

}  // namespace pelk::publish
