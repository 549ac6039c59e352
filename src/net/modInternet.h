#pragma once

#include <cstdint>
#include <string>

#include "platform/Flag.h"
#include "platform/HttpClient.h"

namespace pelk::modInternet {

// Reads the first bufferLength / 5 (rounded) bytes at url into a text of
// bufferLength blanks; with trimRight True the trailing blanks (code 32 only)
// are removed. Never throws: a failed read leaves the blanks. A bufferLength
// of 0 or less gives the empty text without asking the network.
std::string FetchUrlText(HttpClient& http, const std::string& url, std::int32_t bufferLength,
                         Flag trimRight);

}  // namespace pelk::modInternet
