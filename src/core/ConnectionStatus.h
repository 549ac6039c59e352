#pragma once

#include <cstdint>
#include <string>

#include "core/LauncherContext.h"
#include "platform/Flag.h"

namespace pelk::modInternet {

// True when the probe at url read anything but blanks. Shows "On" in green or
// "Off" in red in Label_net.
Flag CheckInternet(LauncherContext& ctx, const std::string& url);

// The revision number at url, or 0 when the answer is not numeric. Sets
// Label_server and logs two status lines. Throws RuntimeError kOverflow for a
// number outside the 32-bit range, after logging only the first line.
std::int32_t GetServerRevision(LauncherContext& ctx, const std::string& url);

}  // namespace pelk::modInternet
