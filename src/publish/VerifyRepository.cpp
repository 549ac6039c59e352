/*
 * Checks a published repository in the order trust runs. It reads the public key and the revision
 * file, verifies the signature of Pelk.zip, and then checks the package against the revision
 * number and the signature's trusted comment. It prints the revision and the key id only after
 * every step passes.
 */
#include <ostream>

#include "core/Revision.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "publish/Commands.h"
#include "sign/MinisignSignature.h"

namespace pelk::publish {
namespace {

std::string Required(Tools tools, const std::string& path, std::size_t maxBytes) {
  std::optional<std::string> text = tools.files.ReadSmallFile(path, maxBytes);
  // Here a missing file is an error, reported as kFileNotFound, not an empty result.
  if (!text) throw RuntimeError(err::kFileNotFound, "Read file '" + path + "': it does not exist");
  return *text;
}

}  // namespace

void VerifyRepository(Tools tools, const std::string& repoFolder, const std::string& publicKeyText,
                      std::ostream& out) {
  const minisign::PublicKey key = minisign::ParsePublicKeyFile(publicKeyText, "the public key");
  const std::string revisionPath = repoFolder + "/revision";
  const std::int32_t published = ParsePublishedRevision(Required(tools, revisionPath, 64), "'" + revisionPath + "'");
  const std::string package = repoFolder + "/Pelk.zip";
  const std::string signaturePath = package + ".minisig";
  const minisign::Signature signature = minisign::ParseSignatureFile(
      Required(tools, signaturePath, minisign::kMaxSignatureFileBytes + 1), signaturePath);
  const std::string comment = minisign::VerifyFileSignature(signature, key, package, tools.crypto, signaturePath);
  // The trusted comment returned by verification is passed on, so the package check sees the same
  // comment that the launcher would.
  RequireSoundPackage(tools.zip, package, published, comment);
  out << "Verified revision " << FormatRevision(published) << " in " << repoFolder << "\n"
      << "  signature: key id " << minisign::FormatKeyId(key.id) << ", trusted comment \"" << comment << "\"\n";
}

}  // namespace pelk::publish
