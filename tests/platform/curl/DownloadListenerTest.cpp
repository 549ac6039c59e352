/*
 * Checks that DownloadToFile hands a DownloadListener every body byte it stores, and a running
 * count of received bytes against the expected total. HeardDownload records each call. The fixture
 * gives each test a loopback server, a temporary folder and a fresh listener. The tests cover a
 * full download after a redirect, a stalled server that times out, and a body refused for its
 * size.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <curl/curl.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/DownloadCodes.h"
#include "platform/curl/CurlHttpClient.h"
#include "loopback/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

using namespace std::chrono_literals;

constexpr HttpTimeouts kShortTimeouts{500ms, 1s};

// Keeps what it was told.
class HeardDownload : public DownloadListener {
 public:
  // Chunks are appended in arrival order, so body equals the file only if nothing is lost or
  // repeated.
  void OnBody(std::string_view bytes) override { body.append(bytes); }
  // Every (received, total) pair is kept for the checks of order and final value.
  void OnProgress(std::uint64_t received, std::uint64_t total) override {
    progress.emplace_back(received, total);
  }

  std::string body;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
};

// The fixed seed 11 makes the bytes the same on every run; each 32-bit draw keeps only its low
// byte through the char cast.
std::string RandomBytes(std::size_t size) {
  std::mt19937 generator(11);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

class ListenedDownload : public ::testing::Test {
 protected:
  std::string Target() const { return app_.path() + "\\Pelk.zip"; }

  loopback::LoopbackHttpServer server_;
  test::TempDir app_;
  HeardDownload heard_;
};

TEST_F(ListenedDownload, HearsTheStoredBodyAfterARedirectAndItsGrowingCountAgainstTheLength) {
  // 2 * 1024 * 1024 + 5 = 2,097,157 bytes, enough to arrive in many chunks and progress calls.
  const std::string package = RandomBytes(2 * 1024 * 1024 + 5);
  server_.ServeRedirect("/latest", server_.Url("/v2/Pelk.zip"));
  server_.ServeBody("/v2/Pelk.zip", package, 200, "application/zip");
  CurlHttpClient http(kShortTimeouts);

  EXPECT_EQ(http.DownloadToFile(server_.Url("/latest"), Target(), heard_), download::kComplete);

  EXPECT_EQ(heard_.body, package);
  EXPECT_EQ(app_.Read("Pelk.zip"), package);
  ASSERT_FALSE(heard_.progress.empty());
  // received may stay the same between calls but never goes down.
  for (std::size_t i = 1; i < heard_.progress.size(); ++i) {
    EXPECT_LE(heard_.progress[i - 1].first, heard_.progress[i].first);
  }
  // The last call must report all 2,097,157 bytes of a total equal to that size.
  const std::pair<std::uint64_t, std::uint64_t> whole{package.size(), package.size()};
  EXPECT_EQ(heard_.progress.back(), whole);
}

TEST_F(ListenedDownload, HearsProgressWhileTheServerSendsNothing) {
  server_.ServeHeadersThenStall("/Pelk.zip", 4000);
  // Time-outs longer than kShortTimeouts leave room for several progress calls before the transfer
  // is given up as timed out.
  CurlHttpClient http(HttpTimeouts{1500ms, 2s});

  EXPECT_EQ(http.DownloadToFile(server_.Url("/Pelk.zip"), Target(), heard_),
            download::FromTransport(CURLE_OPERATION_TIMEDOUT));

  EXPECT_TRUE(heard_.body.empty());
  // libcurl calls back at least once a second, also when no byte arrives.
  EXPECT_GE(heard_.progress.size(), 2u);
  for (const auto& [received, total] : heard_.progress) EXPECT_EQ(received, 0u);
}

TEST_F(ListenedDownload, HearsNothingOfABodyTheFileRefused) {
  server_.ServeBody("/Pelk.zip", std::string(5000, 'P'));
  // The second argument, 1000, is below the 5000-byte body, and the expected code is
  // CURLE_FILESIZE_EXCEEDED; the listener must hear no byte of it.
  CurlHttpClient http(kShortTimeouts, 1000);

  EXPECT_EQ(http.DownloadToFile(server_.Url("/Pelk.zip"), Target(), heard_),
            download::FromTransport(CURLE_FILESIZE_EXCEEDED));

  EXPECT_TRUE(heard_.body.empty());
  for (const auto& [received, total] : heard_.progress) EXPECT_EQ(received, 0u);
}

}  // namespace
}  // namespace pelk
