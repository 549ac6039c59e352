/*
 * Drives WinInetHttpClient against a LoopbackHttpServer running in the test, with TempDir standing
 * for the add-on folder that receives Pelk.zip. Each test sets the server's routes first, then
 * calls one client method (DownloadToFile, ReadReply, ContentLength or ReadFirstBytes) and checks
 * both the result code and what is left in the folder. HeardDownload is the progress listener: it
 * records what it is told and can ask for the transfer to stop. The failure cases shared with the
 * other HTTP client run through a parameterised fixture, so both clients are held to the same
 * codes.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "loopback/LoopbackHttpServer.h"
#include "platform/DownloadCodes.h"
#include "platform/win/WinInetHttpClient.h"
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

// Time-outs for the fixture's client and for the size-bounded client below; the silence test
// builds its own, longer pair.
constexpr HttpTimeouts kShortTimeouts{500ms, 1s};

class WinInetDownload : public ::testing::Test {
 protected:
  std::string Target() const { return app_.path() + "\\Pelk.zip"; }

  LoopbackHttpServer server_;
  test::TempDir app_;
  WinInetHttpClient http_{kShortTimeouts};
};

// The old file is longer than the new body, so a file written over in place would keep a tail of
// the old bytes and fail the equality check.
TEST_F(WinInetDownload, StoresTheResourceOverAnOlderFileAndLeavesNothingElse) {
  app_.Write("Pelk.zip", "an older package that is longer than the new one");
  // The client must follow the 301 redirect to reach the body.
  server_.ServeRedirect("/latest", server_.Url("/v2/Pelk.zip"), 301);
  server_.ServeBody("/v2/Pelk.zip", std::string(300 * 1024, 'P'));

  EXPECT_EQ(http_.DownloadToFile(server_.Url("/latest"), Target()), download::kComplete);
  EXPECT_EQ(app_.Read("Pelk.zip"), std::string(300 * 1024, 'P'));
  // Only Pelk.zip may remain: any temporary file used for the download must be gone after success.
  EXPECT_EQ(NamesIn(app_.path()), std::set<std::string>{"Pelk.zip"});
}

// The size limit holds on Windows too: refused before a byte is written.
TEST_F(WinInetDownload, RefusesAPackageAboveTheSizeLimitAndLeavesTheOldFile) {
  app_.Write("Pelk.zip", "old package");
  server_.ServeBody("/big", std::string(64 * 1024, 'B'));
  // A second client capped at 16 KiB; the 64 KiB body is four times over the cap.
  WinInetHttpClient bounded(kShortTimeouts, 16 * 1024);

  // The result is the transport code the size refusal maps to, and the old file is kept.
  EXPECT_EQ(bounded.DownloadToFile(server_.Url("/big"), Target()), download::FromTransport(63));
  EXPECT_EQ(app_.Read("Pelk.zip"), "old package");
  EXPECT_EQ(NamesIn(app_.path()), std::set<std::string>{"Pelk.zip"});
}

// The signature read tells a missing file from one with odd content.
TEST_F(WinInetDownload, ReadReplyTellsTheStatusOfTheFinalAnswer) {
  server_.ServeBody("/here", "here and more");
  server_.ServeRedirect("/moved", server_.Url("/gone"));
  server_.ServeBody("/gone", "not here", 404);
  server_.ServeCutOff("/short", "1234", 100);

  // The 8-byte cap cuts "here and more" to its first 8 bytes, "here and".
  const HttpReply here = http_.ReadReply(server_.Url("/here"), 8);
  EXPECT_EQ(here.status, 200);
  EXPECT_EQ(here.body, "here and");
  // The redirect is followed to a 404, whose body is dropped: only a 200 answer carries a body
  // back.
  const HttpReply gone = http_.ReadReply(server_.Url("/moved"), 8);
  EXPECT_EQ(gone.status, 404);
  EXPECT_EQ(gone.body, "");
  // The cut-off route announces 100 bytes but sends 4, so ReadReply reports status 0 with a
  // transport failure code rather than a partial body.
  const HttpReply cut = http_.ReadReply(server_.Url("/short"), 8);
  EXPECT_EQ(cut.status, 0);
  EXPECT_EQ(cut.body, "");
  EXPECT_EQ(cut.failure, download::FromTransport(18));
}

TEST_F(WinInetDownload, TheListenerHearsTheStoredBodyAndItsGrowingCount) {
  // 2 MiB plus 5 bytes, an odd length the listener must account for exactly.
  const std::string package(2 * 1024 * 1024 + 5, 'P');
  server_.ServeRedirect("/latest", server_.Url("/v2/Pelk.zip"));
  server_.ServeBody("/v2/Pelk.zip", package);
  test::HeardDownload heard;

  EXPECT_EQ(http_.DownloadToFile(server_.Url("/latest"), Target(), heard), download::kComplete);

  heard.ExpectHeardWhole(package);
}

// WinINet's calls block until bytes come or a time-out ends them; the
// listener, which keeps the window painted, hears of the transfer all the
// same, before the answer's head as after it.
TEST_F(WinInetDownload, TheListenerHearsOfTheTransferWhileTheServerSendsNothing) {
  server_.ServeSilence("/silent");
  server_.ServeHeadersThenStall("/stalled", 4000);
  // The stalled route waits 4000 ms after its headers, longer than these time-outs, so both routes
  // end in the transport time-out code.
  WinInetHttpClient http(HttpTimeouts{1500ms, 2s});
  for (const char* path : {"/silent", "/stalled"}) {
    test::HeardDownload heard;
    EXPECT_EQ(http.DownloadToFile(server_.Url(path), Target(), heard), download::FromTransport(28)) << path;
    // Whatever ExpectHeardNoByte checks with its argument, the point here is that the listener was
    // called although no body byte arrived.
    heard.ExpectHeardNoByte(10);
  }
}

// The background reads stop after the piece under way, which holds only
// what has arrived, so a trickling transfer ends at once.
TEST_F(WinInetDownload, StopsWithinASecondOfTheListenersWishAndLeavesTheOldFileAlone) {
  app_.Write("Pelk.zip", "old");
  server_.ServeTrickle("/Pelk.zip", loopback::kEndless, 20 * 1024);
  test::HeardDownload heard;
  // The listener asks to stop almost at once; the trickle never ends, so only cancellation can
  // finish this call.
  heard.StopAfter(1);

  EXPECT_EQ(http_.DownloadToFile(server_.Url("/Pelk.zip"), Target(), heard), download::kCancelled);

  heard.ExpectStoppedInTime();
  EXPECT_EQ(app_.Read("Pelk.zip"), "old");
  // A cancelled download must not leave its temporary file beside the old package.
  EXPECT_EQ(NamesIn(app_.path()), std::set<std::string>{"Pelk.zip"}) << "no partial file";
}

TEST_F(WinInetDownload, ContentLengthIsAskedWithoutTheBody) {
  server_.ServeBody("/Pelk.zip", std::string(70000, 'P'));
  // This route gives no Content-Length, so ContentLength has no number to report.
  server_.ServePaced("/unannounced", "PK", 1000, false);

  EXPECT_EQ(http_.ContentLength(server_.Url("/Pelk.zip")), std::optional<std::uint64_t>(70000));
  EXPECT_EQ(http_.ContentLength(server_.Url("/unannounced")), std::nullopt);
  // An unserved path also yields nullopt rather than an error.
  EXPECT_EQ(http_.ContentLength(server_.Url("/missing")), std::nullopt);
  // Every request the server saw was a HEAD, so no body was fetched to learn the length.
  for (const loopback::ReceivedRequest& request : server_.requests()) EXPECT_EQ(request.method, "HEAD");
}

// Combines the download fixture with one FailedTransfer per instance.
class WinInetFailure : public WinInetDownload, public ::testing::WithParamInterface<FailedTransfer> {};

// WinINet's failures take the numbers libcurl gives the same failure.
TEST_P(WinInetFailure, GivesTheCodeOfTheLibcurlClientAndLeavesTheOldFileAlone) {
  test::ExpectFailureLeavesTheOldPackage(http_, server_, app_, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Transfers, WinInetFailure,
    ::testing::ValuesIn(test::FailuresOfEveryClientAnd({
        FailedTransfer{"not_a_web_address", [](LoopbackHttpServer&) { return std::string("file:///C:/x.zip"); },
                       download::FromTransport(1)}})),
    [](const auto& info) { return std::string(info.param.name); });

// Local write failures are reported with errno values: ENOENT when the target's folder is missing,
// EISDIR when the target is a folder.
TEST_F(WinInetDownload, LocalFailuresGiveTheErrnoCodesOfOtherSystems) {
  server_.ServeBody("/Pelk.zip", "package");
  EXPECT_EQ(http_.DownloadToFile(server_.Url("/Pelk.zip"), app_.path() + "\\missing\\Pelk.zip"),
            download::FromLocalFile(ENOENT));

  app_.MakeFolder("Pelk.zip");
  EXPECT_EQ(http_.DownloadToFile(server_.Url("/Pelk.zip"), Target()), download::FromLocalFile(EISDIR));
  // The folder standing in Pelk.zip's place is untouched and nothing was added beside it.
  EXPECT_EQ(NamesIn(app_.path()), std::set<std::string>{"Pelk.zip"});
}

// ReadFirstBytes returns the body whatever the status, truncated to the limit, and an empty string
// for a cut-off body or a refused connection.
TEST_F(WinInetDownload, ReadFirstBytesGivesTheBodyStartWhateverTheStatusAndNothingOnFailure) {
  server_.ServeBody("/page", "error page text", 404);
  server_.ServeCutOff("/cut", "abc", 100);
  EXPECT_EQ(http_.ReadFirstBytes(server_.Url("/page"), 5), "error");
  EXPECT_EQ(http_.ReadFirstBytes(server_.Url("/page"), 100), "error page text");
  EXPECT_EQ(http_.ReadFirstBytes(server_.Url("/cut"), 10), "");
  // A loopback port with nothing listening, so the connection itself fails.
  EXPECT_EQ(http_.ReadFirstBytes("http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/", 10), "");
}

}  // namespace
}  // namespace pelk
