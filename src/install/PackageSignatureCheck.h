#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/LauncherContext.h"
#include "platform/HttpClient.h"
#include "platform/SignatureCrypto.h"

namespace pelk {

// The first check of a downloaded package, before anything else opens it,
// in two halves around the download. As the listener of the download of
// {App}\Pelk.zip it hashes the body while the file takes it, when an update
// key is built in (ctx.addresses.updateKey), so that a hashed signature
// costs no second pass over the package.
class PackageSignatureCheck : public DownloadListener {
 public:
  explicit PackageSignatureCheck(LauncherContext& ctx);

  void OnBody(std::string_view bytes) override;
  void OnProgress(std::uint64_t, std::uint64_t) override {}

  // With an update key, fetches {Repo}/Pelk.zip.minisig (at most 4 KiB) and
  // checks the downloaded Pelk.zip against it, logging the id of the update
  // key it was signed with and the publisher's trusted comment. When the
  // signature is missing, malformed, made by another key or does not match
  // the package: deletes Pelk.zip, shows one
  // box saying so (titled like every refused package), enables Execute
  // AutoCAD again when AutoCAD was found, and returns false; the
  // installation has not been touched. Without a key returns true at once:
  // the package goes on unchecked. Throws RuntimeError only when Pelk.zip
  // itself cannot be read or deleted. Needs the whole download heard first.
  bool Accepted();

  // The trusted comment of the package that Accepted() accepted; empty
  // without a key.
  const std::string& TrustedComment() const { return trustedComment_; }

 private:
  LauncherContext& ctx_;
  std::unique_ptr<Blake2b512Stream> bodyHash_;  // none without a key
  std::string trustedComment_;
};

}  // namespace pelk
