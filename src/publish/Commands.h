#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/PublishingFiles.h"
#include "platform/SignatureCrypto.h"
#include "platform/ZipExtractor.h"
#include "platform/ZipWriter.h"

// The publishing tool's commands. Each prints what it did to out and throws
// RuntimeError naming the operation and the path on any failure.
namespace pelk::publish {

struct Tools {
  PublishingFiles& files;
  ZipWriter& writer;
  ZipExtractor& zip;  // reads packages as the launcher does
  SignatureCrypto& crypto;
};

// minisign's own scrypt limits for a secret key ("sensitive"), so that a key
// made here costs an attacker as much as one made by minisign.
inline constexpr std::uint64_t kKeyOpsLimit = 33554432;
inline constexpr std::uint64_t kKeyMemLimit = 1073741824;

// Makes keyFolder (mode 0700) unless it is there, and refuses, with
// RuntimeError kPublishRefused, when it holds pelk.key or pelk.pub already:
// what MakeKeyPair needs, checked before a password is asked for.
void PrepareKeyFolder(Tools tools, const std::string& keyFolder);

// Writes keyFolder/pelk.pub and keyFolder/pelk.key, a new minisign key pair,
// after PrepareKeyFolder. The secret key is sealed with password unless it
// is empty. Refuses to replace either file.
void MakeKeyPair(Tools tools, const std::string& keyFolder, const std::string& password, std::ostream& out);

struct BuildRequest {
  std::string addonFolder;
  std::string repoFolder;
  std::int32_t revision = 0;
  std::string secretKeyText;  // the secret key file's content
  std::string password;       // used only when the key is encrypted
  std::string date;           // "YYYY-MM-DD", for the trusted comment
  bool force = false;         // publish a revision not above the published one
  // Files to publish beside the package as notes.txt, terms.html and
  // index.html; empty: that file of the repository is left as it is.
  std::string notesPath;
  std::string termsPath;
  std::string docsPath;
};

// Checks the add-on folder and the pages given, builds the package with its
// revision file and file list, checks it as the launcher will, signs it and
// publishes Pelk.zip, Pelk.zip.minisig, the pages given (notes.txt,
// terms.html, index.html) and revision, in that order. repoFolder is left as
// it was on any failure.
void BuildAndPublish(Tools tools, const BuildRequest& request, std::ostream& out);

// Checks a published repository the way the launcher will: the signature of
// Pelk.zip, the package checks the launcher makes before it installs, and
// that Pelk/revision in the package names the number in revision.
void VerifyRepository(Tools tools, const std::string& repoFolder, const std::string& publicKeyText,
                      std::ostream& out);

// Throws RuntimeError kPublishRefused naming the package when the launcher's
// package check would refuse it as the one offered with revision, signed
// with trustedComment (empty: not signed yet).
void RequireSoundPackage(ZipExtractor& zip, const std::string& package, std::int32_t revision,
                         const std::string& trustedComment);

// A revision as the publisher takes it: decimal digits only, 1 to
// 2147483647, optionally followed by one line break (LF or CR LF). Throws
// RuntimeError kPublishRefused naming what.
std::int32_t ParsePublishedRevision(const std::string& text, const std::string& what);

}  // namespace pelk::publish
