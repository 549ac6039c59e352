#include "install/PackageSignatureCheck.h"

#include "core/Layout.h"
#include "core/LogStatus.h"
#include "core/Revision.h"
#include "install/PackageRefusal.h"
#include "net/DownloadFailure.h"
#include "platform/DownloadCodes.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "sign/MinisignLines.h"
#include "sign/MinisignSignature.h"

namespace pelk {
namespace {

using modVarious::LogStatus;

bool IsMissingStatus(long status) { return status == 404 || status == 410; }

// The text of the signature file at url; throws RuntimeError
// kUnverifiedPackage when the server does not hand it out.
std::string DownloadSignature(LauncherContext& ctx, const std::string& url) {
  // One byte over the limit tells a signature that is too long from one
  // that just fits.
  const HttpReply reply = ctx.sys.http.ReadReply(url, minisign::kMaxSignatureFileBytes + 1);
  // In the words of the package download's own failures.
  const URLDownloadToFile::DownloadReach unknown;
  if (reply.status == 0) {
    minisign::Refuse(url, "the signature could not be downloaded: " +
                              URLDownloadToFile::WhatFailed(reply.failure, unknown, url));
  }
  const std::string answered = URLDownloadToFile::WhatFailed(download::FromHttpStatus(reply.status), unknown, url);
  if (IsMissingStatus(reply.status)) minisign::Refuse(url, "the signature is missing on the server: " + answered);
  if (reply.status < 200 || reply.status > 299) minisign::Refuse(url, answered + " instead of the signature");
  return reply.body;
}

// Returns the line that says who signed the package; throws RuntimeError
// kUnverifiedPackage saying why the package is refused.
std::string VerifyDownloadedPackage(LauncherContext& ctx, const Blake2b512& bodyHash, std::string& trustedComment) {
  const minisign::PublicKey key =
      minisign::ParsePublicKeyLine(ctx.addresses.updateKey, "the update key built into this launcher");
  const std::string url = layout::PackageSignatureUrl(ctx.addresses.repo);
  const minisign::Signature signature = minisign::ParseSignatureFile(DownloadSignature(ctx, url), url);
  trustedComment = minisign::VerifyFileSignature(signature, key, layout::LocalPackage(ctx.app), ctx.sys.signatures,
                                                 url, bodyHash);
  return "Package signed with the update key " + minisign::FormatKeyId(key.id) + ": " + trustedComment;
}

void RefusePackage(LauncherContext& ctx, const RuntimeError& why) {
  LogStatus(ctx, "Package signature check failed.");
  const std::string stays = ctx.state.InstalledRevision != 0
                                ? "The installed revision " + FormatRevision(ctx.state.InstalledRevision) +
                                      " stays as it is."
                                : "Nothing was installed.";
  RejectPackage(ctx, "The downloaded package could not be verified, so it was not installed.\n\n" +
                         why.description() + "\n\n" + stays);
}

}  // namespace

PackageSignatureCheck::PackageSignatureCheck(LauncherContext& ctx) : ctx_(ctx) {
  if (!ctx.addresses.updateKey.empty()) bodyHash_ = ctx.sys.signatures.StartBlake2b512();
}

void PackageSignatureCheck::OnBody(std::string_view bytes) {
  if (bodyHash_) bodyHash_->Update(bytes);
}

bool PackageSignatureCheck::Accepted() {
  if (!bodyHash_) return true;
  LogStatus(ctx_, "Verifying package signature ...");
  try {
    LogStatus(ctx_, VerifyDownloadedPackage(ctx_, bodyHash_->Value(), trustedComment_));
    return true;
  } catch (const RuntimeError& error) {
    if (error.number() != err::kUnverifiedPackage) throw;
    RefusePackage(ctx_, error);
    return false;
  }
}

}  // namespace pelk
