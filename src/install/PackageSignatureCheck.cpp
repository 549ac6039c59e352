#include "install/PackageSignatureCheck.h"

#include "core/Layout.h"
#include "core/LogStatus.h"
#include "core/Revision.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "sign/MinisignLines.h"
#include "sign/MinisignSignature.h"

namespace pelk {
namespace {

using modVarious::LogStatus;

// Returns the trusted comment; throws RuntimeError kUnverifiedPackage
// saying why the package is refused.
std::string VerifyDownloadedPackage(LauncherContext& ctx) {
  const minisign::PublicKey key =
      minisign::ParsePublicKeyLine(ctx.addresses.updateKey, "the update key built into this launcher");
  const std::string url = layout::PackageSignatureUrl(ctx.addresses.repo);
  // One byte over the limit tells a signature that is too long from one
  // that just fits.
  const std::string text = ctx.sys.http.ReadFirstBytes(url, minisign::kMaxSignatureFileBytes + 1);
  if (text.empty()) minisign::Refuse(url, "the signature could not be downloaded");
  const minisign::Signature signature = minisign::ParseSignatureFile(text, url);
  return minisign::VerifyFileSignature(signature, key, layout::LocalPackage(ctx.app), ctx.sys.signatures, url);
}

void RefusePackage(LauncherContext& ctx, const RuntimeError& why) {
  LogStatus(ctx, "Package signature check failed.");
  ctx.sys.files.DeleteFile(layout::LocalPackage(ctx.app));
  const std::string stays = ctx.state.InstalledRevision != 0
                                ? "The installed revision " + FormatRevision(ctx.state.InstalledRevision) +
                                      " stays as it is."
                                : "Nothing was installed.";
  ctx.sys.boxes.Show("The downloaded package could not be verified, so it was not installed.\n\n" +
                         why.description() + "\n\n" + stays,
                     box::kCritical, "Package Check");
  // The installation is as it was, so AutoCAD can still be started with it.
  if (ctx.state.AcadFound == kTrue) ctx.window.SetButtonEnabled(Button::Run, true);
}

}  // namespace

bool PackageSignatureAccepted(LauncherContext& ctx) {
  if (ctx.addresses.updateKey.empty()) return true;
  LogStatus(ctx, "Verifying package signature ...");
  try {
    LogStatus(ctx, "Package signed: " + VerifyDownloadedPackage(ctx));
    return true;
  } catch (const RuntimeError& error) {
    if (error.number() != err::kUnverifiedPackage) throw;
    RefusePackage(ctx, error);
    return false;
  }
}

}  // namespace pelk
