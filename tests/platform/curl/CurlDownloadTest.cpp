/*
 * Checks CurlHttpClient against a local server. DownloadToFile must store the resource byte for
 * byte, follow redirects, replace an older file, and report each failure as a download code while
 * leaving the old file alone. A listener must hear progress and can cancel. ContentLength must ask
 * with HEAD only. Downloads go into app_, and served_ holds the files for ServeFolder.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <curl/curl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <set>

#include "platform/DownloadCodes.h"
#include "platform/curl/CurlHttpClient.h"
#include "loopback/LoopbackHttpServer.h"
#include "support/DownloadFailures.h"
#include "support/HeardDownload.h"
#include "support/LoopbackPorts.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

using namespace std::chrono_literals;
using loopback::LoopbackHttpServer;
using test::FailedTransfer;
using test::NamesIn;

constexpr HttpTimeouts kShortTimeouts{500ms, 1s};

// The fixed seed gives the same bytes on every run, and they can take any byte value, NUL
// included.
std::string RandomBytes(std::size_t size) {
  std::mt19937 generator(7);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

class DownloadToFile : public ::testing::Test {
 protected:
  std::string Target() const { return app_.path() + "\\Pelk.zip"; }

  LoopbackHttpServer server_;
  test::TempDir app_;
  test::TempDir served_;
  CurlHttpClient http_{kShortTimeouts};
};

TEST_F(DownloadToFile, StoresTheCompleteResourceAndNothingElse) {
  // The package is 3 MiB plus 17 bytes, so the stored file must equal it byte for byte and be the
  // only name in the folder.
  const std::string package = RandomBytes(3 * 1024 * 1024 + 17);
  served_.Write("Pelk.zip", package);
  server_.ServeFolder("/vault/", served_.path());

  EXPECT_EQ(http_.DownloadToFile(server_.Url("/vault/Pelk.zip"), Target()), download::kComplete);
  EXPECT_EQ(app_.Read("Pelk.zip"), package);
  EXPECT_EQ(NamesIn(app_.path()), std::set<std::string>{"Pelk.zip"});
}

TEST_F(DownloadToFile, ReplacesAnOlderFile) {
  // The old file is longer than the new body, so the result must be exactly "new", with no old
  // bytes left at the end.
  app_.Write("Pelk.zip", "an older package that is longer than the new one");
  server_.ServeBody("/Pelk.zip", "new");

  EXPECT_EQ(http_.DownloadToFile(server_.Url("/Pelk.zip"), Target()), download::kComplete);
  EXPECT_EQ(app_.Read("Pelk.zip"), "new");
}

TEST_F(DownloadToFile, FollowsRedirects) {
  server_.ServeRedirect("/latest", server_.Url("/v2/Pelk.zip"), 301);
  server_.ServeBody("/v2/Pelk.zip", "package");

  EXPECT_EQ(http_.DownloadToFile(server_.Url("/latest"), Target()), download::kComplete);
  EXPECT_EQ(app_.Read("Pelk.zip"), "package");
}

class FailedDownload : public DownloadToFile, public ::testing::WithParamInterface<FailedTransfer> {};

TEST_P(FailedDownload, GivesItsCodeAndLeavesTheOldFileAlone) {
  // FailuresOfEveryClientAnd adds the cases shared by all clients to the two listed here. Each
  // must return its code and leave the old package.
  test::ExpectFailureLeavesTheOldPackage(http_, server_, app_, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Transfers, FailedDownload,
    ::testing::ValuesIn(test::FailuresOfEveryClientAnd({
        FailedTransfer{"redirect_that_leads_nowhere",
                       [](LoopbackHttpServer& s) {
                         // A 302 without a redirect target leads nowhere, so the status 302 itself
                         // is the result.
                         s.ServeBody("/Pelk.zip", "", 302);
                         return s.Url("/Pelk.zip");
                       },
                       302},
        FailedTransfer{"redirect_to_a_local_file",
                       [](LoopbackHttpServer& s) {
                         // The redirect points to a file: URL, and following it must fail as an
                         // unsupported protocol instead of reading the local file.
                         s.ServeRedirect("/Pelk.zip", "file:///etc/hostname");
                         return s.Url("/Pelk.zip");
                       },
                       download::FromTransport(CURLE_UNSUPPORTED_PROTOCOL)}})),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadToFile, ReportsAMissingTargetFolderAsALocalFileFailure) {
  server_.ServeBody("/Pelk.zip", "package");
  // A missing target folder is reported as ENOENT through download::FromLocalFile, and nothing is
  // created in app_.
  EXPECT_EQ(http_.DownloadToFile(server_.Url("/Pelk.zip"), app_.path() + "\\missing\\Pelk.zip"),
            download::FromLocalFile(ENOENT));
  EXPECT_TRUE(NamesIn(app_.path()).empty());
}

TEST_F(DownloadToFile, ReportsATargetThatIsAFolderAndRemovesTheTemporaryFile) {
  app_.MakeFolder("Pelk.zip");
  server_.ServeBody("/Pelk.zip", "package");

  // A folder at the target name fails with EISDIR. The folder stays, and the temporary file is
  // removed, so it is still the only name.
  EXPECT_EQ(http_.DownloadToFile(server_.Url("/Pelk.zip"), Target()), download::FromLocalFile(EISDIR));
  EXPECT_TRUE(std::filesystem::is_directory(app_.Native("Pelk.zip")));
  EXPECT_EQ(NamesIn(app_.path()), std::set<std::string>{"Pelk.zip"});
}

class ListenedDownload : public DownloadToFile {
 protected:
  test::HeardDownload heard_;
};

TEST_F(ListenedDownload, HearsTheStoredBodyAfterARedirectAndItsGrowingCountAgainstTheLength) {
  const std::string package = RandomBytes(2 * 1024 * 1024 + 5);
  server_.ServeRedirect("/latest", server_.Url("/v2/Pelk.zip"));
  server_.ServeBody("/v2/Pelk.zip", package, 200, "application/zip");

  // The listener hears the body stored after the redirect, with a growing byte count checked
  // against the announced length.
  EXPECT_EQ(http_.DownloadToFile(server_.Url("/latest"), Target(), heard_), download::kComplete);

  heard_.ExpectHeardWhole(package);
  EXPECT_EQ(app_.Read("Pelk.zip"), package);
}

TEST_F(ListenedDownload, HearsProgressWhileTheServerSendsNothing) {
  server_.ServeHeadersThenStall("/Pelk.zip", 4000);
  // The server sends headers and then nothing. The download ends with a timeout, but the listener
  // must be called repeatedly before that even though no byte arrives.
  CurlHttpClient http(HttpTimeouts{1500ms, 2s});

  EXPECT_EQ(http.DownloadToFile(server_.Url("/Pelk.zip"), Target(), heard_),
            download::FromTransport(CURLE_OPERATION_TIMEDOUT));

  // Far more often than libcurl's own once a second, also when no byte
  // arrives, so that a window can stay painted.
  heard_.ExpectHeardNoByte(10);
}

TEST_F(ListenedDownload, HearsNothingOfABodyTheFileRefused) {
  server_.ServeBody("/Pelk.zip", std::string(5000, 'P'));
  // With a limit of 1000 bytes, the 5000-byte body is refused as too large, and the listener hears
  // none of it.
  CurlHttpClient http(kShortTimeouts, 1000);

  EXPECT_EQ(http.DownloadToFile(server_.Url("/Pelk.zip"), Target(), heard_),
            download::FromTransport(CURLE_FILESIZE_EXCEEDED));

  heard_.ExpectHeardNoByte();
}

struct LengthCase {
  const char* name;
  std::function<void(LoopbackHttpServer&)> serve;
  std::optional<std::uint64_t> length;
};

class AnnouncedLength : public DownloadToFile, public ::testing::WithParamInterface<LengthCase> {};

// ContentLength gives the announced length, following redirects, and gives nothing when no length
// is sent or nothing is served. The last request the server saw must be a HEAD.
TEST_P(AnnouncedLength, IsAskedWithoutTheBody) {
  GetParam().serve(server_);

  EXPECT_EQ(http_.ContentLength(server_.Url("/Pelk.zip")), GetParam().length);

  const std::vector<loopback::ReceivedRequest> requests = server_.requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().method, "HEAD");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AnnouncedLength,
    ::testing::Values(
        LengthCase{"announced", [](LoopbackHttpServer& server) { server.ServeBody("/Pelk.zip", "PK 7 bytes"); },
                   10},
        LengthCase{"after_a_redirect",
                   [](LoopbackHttpServer& server) {
                     server.ServeRedirect("/Pelk.zip", server.Url("/v2/Pelk.zip"));
                     server.ServeBody("/v2/Pelk.zip", std::string(70000, 'P'));
                   },
                   70000},
        LengthCase{"not_announced",
                   [](LoopbackHttpServer& server) { server.ServePaced("/Pelk.zip", "PK", 1000, false); },
                   std::nullopt},
        LengthCase{"missing", [](LoopbackHttpServer&) {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct StopCase {
  const char* name;
  std::function<void(LoopbackHttpServer&)> serve;
  std::uint64_t stopAfterBytes;
};

class StoppedDownload : public ListenedDownload, public ::testing::WithParamInterface<StopCase> {};

// The listener asks to stop after the given byte count, and the download returns kCancelled. Zero
// stops it before any answer, and one stops it during a 20 KiB trickle. The old file keeps its
// bytes, and no partial file is left.
TEST_P(StoppedDownload, EndsWithinASecondOfTheListenersWishAndLeavesTheOldFileAlone) {
  app_.Write("Pelk.zip", "old");
  GetParam().serve(server_);
  heard_.StopAfter(GetParam().stopAfterBytes);

  EXPECT_EQ(http_.DownloadToFile(server_.Url("/Pelk.zip"), Target(), heard_), download::kCancelled);

  heard_.ExpectStoppedInTime();
  EXPECT_EQ(app_.Read("Pelk.zip"), "old");
  EXPECT_EQ(NamesIn(app_.path()), std::set<std::string>{"Pelk.zip"}) << "no partial file";
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StoppedDownload,
    ::testing::Values(StopCase{"while_the_body_trickles",
                               [](LoopbackHttpServer& server) {
                                 server.ServeTrickle("/Pelk.zip", loopback::kEndless, 20 * 1024);
                               },
                               1},
                      StopCase{"before_the_server_answers",
                               [](LoopbackHttpServer& server) { server.ServeSilence("/Pelk.zip"); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
