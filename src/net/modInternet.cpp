#include "net/modInternet.h"

#include <algorithm>
#include <cmath>

#include "core/LogStatus.h"
#include "core/Revision.h"

namespace pelk::modInternet {
namespace {

constexpr std::int32_t kProbeBufferLength = 200;
constexpr std::int32_t kRevisionBufferLength = 100;

void ShowStatus(LauncherContext& ctx, StatusLabel label, bool on) {
  ctx.window.SetStatusLabel(label, on ? "On" : "Off", on ? kPureGreen : kPureRed);
}

}  // namespace

std::string FetchUrlText(HttpClient& http, const std::string& url, std::int32_t bufferLength,
                         Flag trimRight) {
  if (bufferLength <= 0) return {};
  std::string text(static_cast<std::size_t>(bufferLength), ' ');
  const auto readSize = static_cast<std::size_t>(std::lround(bufferLength / 5.0));
  const std::string read = http.ReadFirstBytes(url, readSize);
  text.replace(0, std::min(read.size(), readSize), read);
  if (trimRight == kTrue) text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

Flag CheckInternet(LauncherContext& ctx, const std::string& url) {
  const bool online = !FetchUrlText(ctx.sys.http, url, kProbeBufferLength, kTrue).empty();
  ShowStatus(ctx, StatusLabel::Net, online);
  return ToFlag(online);
}

std::int32_t GetServerRevision(LauncherContext& ctx, const std::string& url) {
  modVarious::LogStatus(ctx, "Accessing update server ...");
  const std::string answer = FetchUrlText(ctx.sys.http, url, kRevisionBufferLength, kTrue);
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
