/*
 * Reads the key password, preferring the environment variable over the terminal so that an
 * unattended run never prompts; the empty check applies to both sources.
 */
#include "publish/Password.h"

#include <cstdlib>

#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "platform/Terminal.h"

namespace pelk::publish {

std::optional<std::string> ReadKeyPassword(bool confirm) {
  std::optional<std::string> password;
  if (const char* fromEnvironment = std::getenv("PELK_KEY_PASSWORD")) {
    password = fromEnvironment;
  } else {
    password = ReadPasswordFromTerminal("Password of the secret key: ");
    // When there is no terminal, the first read gives nothing, the confirmation is skipped and the
    // caller gets nothing back.
    if (password && confirm && ReadPasswordFromTerminal("Password again: ") != password) {
      throw RuntimeError(err::kPublishRefused, "Read password: the two answers differ");
    }
  }
  if (password && password->empty()) throw RuntimeError(err::kPublishRefused, "Read password: it is empty");
  return password;
}

}  // namespace pelk::publish
