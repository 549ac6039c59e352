#pragma once

#include <string>

#include "core/MainWindowPort.h"
#include "platform/Flag.h"

namespace pelk::modInternet {

// Puts the page at url into the documentation viewer under caption and shows
// it: modal only when modal is exactly True.
void ShowWebPage(MainWindowPort& window, const std::string& url, const std::string& caption, Flag modal);

}  // namespace pelk::modInternet
