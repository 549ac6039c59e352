/*
 * Gives the download tests one shared table of failures. Each entry sets up a loopback route and
 * names the code that every HTTP client must return for it. ExpectFailureLeavesTheOldPackage then
 * checks that a failed download leaves an older Pelk.zip as it was and as the only entry.
 */
#include "support/DownloadFailures.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/DownloadCodes.h"
#include "support/LoopbackPorts.h"

namespace pelk::test {

using loopback::LoopbackHttpServer;

// The codes are HTTP statuses for answered failures, and libcurl numbers passed through
// download::FromTransport for transfers that never complete.
std::vector<FailedTransfer> FailuresOfEveryClient() {
  // libcurl's CURLE_PARTIAL_FILE, CURLE_OPERATION_TIMEDOUT, CURLE_COULDNT_CONNECT.
  constexpr int kPartialFile = 18;
  constexpr int kTimedOut = 28;
  constexpr int kCouldNotConnect = 7;
  return {
      {"missing_resource", [](LoopbackHttpServer& s) { return s.Url("/nothing-here.zip"); }, 404},
      {"server_error",
       [](LoopbackHttpServer& s) {
         s.ServeBody("/Pelk.zip", "broken", 500);
         return s.Url("/Pelk.zip");
       },
       500},
      {"connection_closed_half_way",
       [](LoopbackHttpServer& s) {
         // The server sends 5000 of the bytes it announces, then closes the connection.
         s.ServeCutOff("/Pelk.zip", std::string(5000, 'P'), 10000);
         return s.Url("/Pelk.zip");
       },
       download::FromTransport(kPartialFile)},
      {"server_never_answers",
       [](LoopbackHttpServer& s) {
         s.ServeSilence("/Pelk.zip");
         return s.Url("/Pelk.zip");
       },
       download::FromTransport(kTimedOut)},
      {"connection_refused",
       [](LoopbackHttpServer&) {
         // A loopback port that nothing listens on, so the connection is refused.
         return "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/Pelk.zip";
       },
       download::FromTransport(kCouldNotConnect)},
  };
}

// Takes more by value and moves its entries to the end, after the shared failures.
std::vector<FailedTransfer> FailuresOfEveryClientAnd(std::vector<FailedTransfer> more) {
  std::vector<FailedTransfer> all = FailuresOfEveryClient();
  for (auto& failure : more) all.push_back(std::move(failure));
  return all;
}

std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  // Lists only the folder's direct entries, not what is inside its subfolders.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

void ExpectFailureLeavesTheOldPackage(HttpClient& http, LoopbackHttpServer& server, const TempDir& app,
                                      const FailedTransfer& failure) {
  // The older package is written first, so the test can check that it survives.
  app.Write("Pelk.zip", "old package");
  EXPECT_EQ(http.DownloadToFile(failure.route(server), app.path() + "\\Pelk.zip"), failure.code);
  EXPECT_EQ(app.Read("Pelk.zip"), "old package");
  // Besides the old package, the folder must contain nothing, so no partial or temporary file is
  // left from the download.
  EXPECT_EQ(NamesIn(app.path()), std::set<std::string>{"Pelk.zip"});
}

}  // namespace pelk::test
