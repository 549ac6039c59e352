#pragma once

#include <cstdint>
#include <string>

#include "core/LauncherContext.h"
#include "platform/Flag.h"
#include "platform/HttpClient.h"

namespace pelk::modInternet {

// Reads the first bufferLength / 5 (rounded) bytes at url into a text of
// bufferLength blanks; with trimRight True the trailing blanks (code 32 only)
// are removed. Never throws: a failed read leaves the blanks. A bufferLength
// of 0 or less gives the empty text without asking the network.
std::string FetchUrlText(HttpClient& http, const std::string& url, std::int32_t bufferLength,
                         Flag trimRight);

// True when the probe at url read anything but blanks. Shows "On" in green or
// "Off" in red in Label_net.
Flag CheckInternet(LauncherContext& ctx, const std::string& url);

// The revision number at url, or 0 when the answer is not numeric. Sets
// Label_server and logs two status lines. Throws RuntimeError kOverflow for a
// number outside the 32-bit range, after logging only the first line.
std::int32_t GetServerRevision(LauncherContext& ctx, const std::string& url);

// Puts the page at url into the documentation viewer under caption and shows
// it: modal only when modal is exactly True.
void ShowWebPage(MainWindowPort& window, const std::string& url, const std::string& caption, Flag modal);

}  // namespace pelk::modInternet
