/*
 * Probes the network and asks the update server for its revision, each time setting the matching
 * status label to green "On" or red "Off"; the revision request is logged before and after.
 */
#include "core/ConnectionStatus.h"

#include "core/LogStatus.h"
#include "core/Revision.h"
#include "net/modInternet.h"

namespace pelk::modInternet {
namespace {

constexpr std::int32_t kProbeBufferLength = 200;
constexpr std::int32_t kRevisionBufferLength = 100;

void ShowStatus(LauncherContext& ctx, StatusLabel label, bool on) {
  ctx.window.SetStatusLabel(label, on ? "On" : "Off", on ? kPureGreen : kPureRed);
}

}  // namespace

Flag CheckInternet(LauncherContext& ctx, const std::string& url) {
  const bool online = !FetchUrlText(ctx.sys.http, url, kProbeBufferLength, kTrue).empty();
  ShowStatus(ctx, StatusLabel::Net, online);
  return ToFlag(online);
}

std::int32_t GetServerRevision(LauncherContext& ctx, const std::string& url) {
  modVarious::LogStatus(ctx, "Accessing update server ...");
  const std::string answer = FetchUrlText(ctx.sys.http, url, kRevisionBufferLength, kTrue);
  // Checked before converting, so an answer that is not a number gives 0 instead of a
  // kTypeMismatch error; a numeric answer outside the 32-bit range still throws at the conversion.
  if (!IsNumericRevision(answer)) {
    ShowStatus(ctx, StatusLabel::Server, false);
    modVarious::LogStatus(ctx, "Update server is currently offline.");
    return 0;
  }
  const std::int32_t revision = ConvertRevision(answer);
  ShowStatus(ctx, StatusLabel::Server, true);
  modVarious::LogStatus(ctx, "Latest revision on update server: " + answer);
  return revision;
}

}  // namespace pelk::modInternet
