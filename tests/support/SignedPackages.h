#pragma once

#include <string>

#include "sign/MinisignSignature.h"

namespace pelk::test {

// A key pair made for one test.
struct TestKey {
  minisign::SecretKey secret;
  minisign::PublicKey publicKey;
  std::string publicLine;  // as PELK_UPDATE_PUBLIC_KEY holds it
};

TestKey MakeTestKey();

// The text of a hashed .minisig of the file at path.
std::string SignatureFileFor(const std::string& path, const TestKey& key,
                             const std::string& trustedComment = "Pelk test package");

// Runs a shell command line; returns its exit status (-1 when it did not end
// normally). POSIX systems only, where the reference minisign tool is.
int RunCommand(const std::string& commandLine);

}  // namespace pelk::test
