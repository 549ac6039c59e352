#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "loopback/LoopbackHttpServer.h"
#include "platform/HttpClient.h"
#include "support/TempDir.h"

namespace pelk::test {

// A download that must fail, and the code every HTTP client gives for it.
struct FailedTransfer {
  const char* name;
  std::function<std::string(loopback::LoopbackHttpServer&)> route;  // returns the address to read
  std::int32_t code;
};

// The failures whose codes the download codes fix for every client alike:
// the HTTP status of a failed answer, and libcurl's numbers for a transfer cut
// short, timed out or refused, whichever library does the transfer.
std::vector<FailedTransfer> FailuresOfEveryClient();

// FailuresOfEveryClient followed by more, for a table of one client.
std::vector<FailedTransfer> FailuresOfEveryClientAnd(std::vector<FailedTransfer> more);

// Downloads failure's address with http over an older Pelk.zip in app: the
// download gives failure's code, and the older file stays, alone.
void ExpectFailureLeavesTheOldPackage(HttpClient& http, loopback::LoopbackHttpServer& server, const TempDir& app,
                                      const FailedTransfer& failure);

// The names of the entries directly in folder.
std::set<std::string> NamesIn(const std::filesystem::path& folder);

}  // namespace pelk::test
