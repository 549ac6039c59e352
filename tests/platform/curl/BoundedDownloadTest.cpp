/*
 * Checks the bounds CurlHttpClient puts on a download: a byte limit, an average pace over a short
 * window, an idle time after the headers, and the free space on the target disk. Every refused
 * download must leave the earlier Pelk.zip, which SetUp writes, as the only entry in the folder.
 * Byte counts from the loopback server show how much of a refused body was actually sent.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <curl/curl.h>
#include <filesystem>
#include <iterator>

#include "loopback/LoopbackHttpServer.h"
#include "platform/DownloadCodes.h"
#include "platform/curl/CurlHttpClient.h"
#include "support/SmallTmpfs.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

using namespace std::chrono_literals;
using loopback::kEndless;
using loopback::LoopbackHttpServer;

constexpr std::uint64_t kMiB = 1 << 20;
constexpr std::uint64_t kLimit = kMiB;
// The launcher's rules with the average taken over two seconds instead of 30.
constexpr HttpTimeouts kShortWindow{500ms, 1s, 2s, 1024};
// DownloadToFile reports libcurl failures as codes from download::FromTransport, so the tests
// compare against the same mapping.
const std::int32_t kTooLarge = download::FromTransport(CURLE_FILESIZE_EXCEEDED);
const std::int32_t kTimedOut = download::FromTransport(CURLE_OPERATION_TIMEDOUT);

// Counts the direct entries of a folder. A count of 1 shows no temporary or partial file was left
// beside Pelk.zip.
std::size_t EntriesIn(const std::string& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                std::filesystem::directory_iterator()));
}

class BoundedDownload : public ::testing::Test {
 protected:
  void SetUp() override { app_.Write("Pelk.zip", "old package"); }

  // The earlier package is still there, and nothing else.
  void ExpectOnlyTheOldPackage() const {
    EXPECT_EQ(app_.Read("Pelk.zip"), "old package");
    EXPECT_EQ(EntriesIn(app_.path()), 1u);
  }
  std::int32_t Download(const std::string& route) {
    return http_.DownloadToFile(server_.Url(route), app_.path() + "\\Pelk.zip");
  }

  LoopbackHttpServer server_;
  test::TempDir app_;
  CurlHttpClient http_{kShortWindow, kLimit};
};

// The limit is inclusive: a body of exactly kLimit bytes downloads whole.
TEST_F(BoundedDownload, TakesAPackageOfExactlyTheLimit) {
  server_.ServeStream("/Pelk.zip", kLimit);
  EXPECT_EQ(Download("/Pelk.zip"), download::kComplete);
  EXPECT_EQ(std::filesystem::file_size(app_.Native("Pelk.zip")), kLimit);
}

// One byte over the limit is refused as too large, just like a 1 GiB body, when the length is
// announced.
TEST_F(BoundedDownload, RefusesAnAnnouncedLengthAboveTheLimitWithoutFetchingTheBody) {
  const loopback::SentBytes oneByteTooMany = server_.ServeStream("/over.zip", kLimit + 1);
  const loopback::SentBytes huge = server_.ServeStream("/huge.zip", std::uint64_t{1} << 30);

  EXPECT_EQ(Download("/over.zip"), kTooLarge);
  EXPECT_EQ(Download("/huge.zip"), kTooLarge);
  ExpectOnlyTheOldPackage();
  server_.Stop();
  // What the kernel's buffers took on before the client hung up.
  EXPECT_LT(*huge, 16 * kMiB);
}

TEST_F(BoundedDownload, StopsAnEndlessBodyAtTheLimit) {
  const loopback::SentBytes sent = server_.ServeStream("/Pelk.zip", kEndless);

  EXPECT_EQ(Download("/Pelk.zip"), kTooLarge);
  ExpectOnlyTheOldPackage();
  server_.Stop();
  EXPECT_GT(*sent, kLimit);
  EXPECT_LT(*sent, kLimit + 16 * kMiB);
}

TEST_F(BoundedDownload, GivesUpOnATrickleBelowTheAveragePace) {
  // The bytes keep coming, so the idle timeout never fires; only the pace average over
  // kShortWindow can end the download, and it must do so between 2 s and 5 s.
  server_.ServeTrickle("/Pelk.zip", kEndless, 300);
  const auto start = std::chrono::steady_clock::now();

  EXPECT_EQ(Download("/Pelk.zip"), kTimedOut);
  const auto took = std::chrono::steady_clock::now() - start;
  ExpectOnlyTheOldPackage();
  // Bytes kept arriving, so only the two-second average can have ended it.
  EXPECT_GE(took, 2s);
  EXPECT_LT(took, 5s);
}

TEST_F(BoundedDownload, LetsASlowTransferAboveTheAveragePaceFinish) {
  // Nine thousand bytes sent steadily stay above the average pace, so the download completes.
  server_.ServeTrickle("/Pelk.zip", 9000, 3000);
  EXPECT_EQ(Download("/Pelk.zip"), download::kComplete);
  EXPECT_EQ(std::filesystem::file_size(app_.Native("Pelk.zip")), 9000u);
}

TEST_F(BoundedDownload, GivesUpOnAStallAfterTheHeadersWhenTheIdleTimeIsUp) {
  server_.ServeHeadersThenStall("/Pelk.zip", 4096);
  // This client is built with only two timeouts, so the headers-then-stall case is ended by the
  // idle time of 2 s.
  CurlHttpClient http({500ms, 2s}, kLimit);
  const auto start = std::chrono::steady_clock::now();

  EXPECT_EQ(http.DownloadToFile(server_.Url("/Pelk.zip"), app_.path() + "\\Pelk.zip"), kTimedOut);
  const auto took = std::chrono::steady_clock::now() - start;
  ExpectOnlyTheOldPackage();
  // libcurl's own check, averaging over five seconds, would take over 2 s
  // more here; the watch is asked at least once a second.
  EXPECT_GE(took, 2s);
  EXPECT_LT(took, 3500ms);
}

struct RoomCase {
  const char* name;
  std::uint64_t totalBytes;  // kEndless: no Content-Length
};

class DownloadOntoASmallDisk : public ::testing::TestWithParam<RoomCase> {};

TEST_P(DownloadOntoASmallDisk, FailsWithNoSpaceAndLeavesTheDiskAsItWas) {
  // The 1 MiB tmpfs is the only bound that can bite, because the client allows 64 MiB. The disk
  // fills whether or not a length is announced, and the download reports ENOSPC through
  // download::FromLocalFile.
  const test::SmallTmpfs disk(kMiB);
  if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  LoopbackHttpServer server;
  server.ServeStream("/Pelk.zip", GetParam().totalBytes);
  disk.folder().Write("Pelk.zip", "old package");

  CurlHttpClient http(kShortWindow, 64 * kMiB);
  EXPECT_EQ(http.DownloadToFile(server.Url("/Pelk.zip"), disk.path() + "\\Pelk.zip"),
            download::FromLocalFile(ENOSPC));
  EXPECT_EQ(disk.folder().Read("Pelk.zip"), "old package");
  EXPECT_EQ(EntriesIn(disk.path()), 1u);
}

INSTANTIATE_TEST_SUITE_P(Bodies, DownloadOntoASmallDisk,
                         ::testing::Values(RoomCase{"announced_length_above_the_free_space", 2 * kMiB},
                                           RoomCase{"endless_body_without_a_length", kEndless}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
