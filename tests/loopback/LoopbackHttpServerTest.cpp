// The fault routes that other tests lean on, and the server's stop.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <httplib.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "loopback/LoopbackHttpServer.h"

namespace pelk::loopback {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What a client got: the status and headers (when they came) and the body bytes.
struct Received {
  // Stays 0 when no status arrived, for example when the connection failed.
  int status = 0;
  // "none" tells a missing header apart from a Content-Length of 0.
  std::string contentLength = "none";
  std::string body;
};

// Reads path, stopping after bodyLimit bytes or readTimeout without a byte.
Received Fetch(const LoopbackHttpServer& server, const std::string& path, std::size_t bodyLimit = 1 << 20,
               std::chrono::milliseconds readTimeout = 5000ms) {
  httplib::Client client("127.0.0.1", server.port());
  // Applies to each wait for data, so a slow but steady body never hits it.
  client.set_read_timeout(readTimeout);
  Received received;
  client.Get(
      path,
      [&](const httplib::Response& response) {
        received.status = response.status;
        if (response.has_header("Content-Length")) received.contentLength = response.get_header_value("Content-Length");
        return true;
      },
      [&](const char* data, std::size_t length) {
        received.body.append(data, length);
        // Returning false once the limit is reached ends the read, which is how endless bodies are
        // stopped.
        return received.body.size() < bodyLimit;
      });
  return received;
}

TEST(LoopbackHttpServer, TrickleSendsTheWholeBodyAtAboutTheRate) {
  LoopbackHttpServer server;
  // 60 bytes at 200 bytes a second take about 300 ms; the check below allows slack down to 250 ms.
  const SentBytes sent = server.ServeTrickle("/slow", 60, 200);
  const auto start = Clock::now();

  const Received received = Fetch(server, "/slow");
  EXPECT_GE(Clock::now() - start, 250ms);
  EXPECT_EQ(received.status, 200);
  EXPECT_EQ(received.contentLength, "60");
  EXPECT_EQ(received.body, "012345678901234567890123456789012345678901234567890123456789");
  server.Stop();  // the count follows the last write
  // All 60 bytes counted, so the count covers the whole body.
  EXPECT_EQ(*sent, 60u);
}

TEST(LoopbackHttpServer, PacedSendsTheGivenBodyWithOrWithoutItsLength) {
  LoopbackHttpServer server;
  const std::string body = "PK\x03\x04 a package of sorts";
  server.ServePaced("/announced", body, 100);
  server.ServePaced("/unannounced", body, 100, false);

  for (const auto& [path, length] : {std::pair{"/announced", std::to_string(body.size())},
                                     std::pair{"/unannounced", std::string("none")}}) {
    const auto start = Clock::now();
    const Received received = Fetch(server, path);
    // The body is 23 bytes, which at 100 bytes a second take about 230 ms.
    EXPECT_GE(Clock::now() - start, 150ms) << path;
    EXPECT_EQ(received.status, 200) << path;
    EXPECT_EQ(received.contentLength, length) << path;
    EXPECT_EQ(received.body, body) << path;
  }
}

TEST(LoopbackHttpServer, EndlessBodiesGoOnWithoutALength) {
  LoopbackHttpServer server;
  server.ServeStream("/stream", kEndless, "abc");
  // At this rate 64 KB arrive in well under a tenth of a second.
  server.ServeTrickle("/trickle", kEndless, 1000000);

  for (const auto& [path, start] : {std::pair{"/stream", "abcabc"}, std::pair{"/trickle", "012345"}}) {
    const Received received = Fetch(server, path, 64 * 1024);
    EXPECT_EQ(received.status, 200) << path;
    EXPECT_EQ(received.contentLength, "none") << path;
    // At least, not exactly: the last piece can run past the limit before the read stops.
    EXPECT_GE(received.body.size(), 64u * 1024) << path;
    EXPECT_EQ(received.body.substr(0, 6), start) << path;
  }
}

TEST(LoopbackHttpServer, StallAnnouncesTheBodyAndSendsNoByteOfIt) {
  LoopbackHttpServer server;
  server.ServeHeadersThenStall("/stall", 1000);

  // The client gives up after 300 ms without a byte; the server keeps stalling until the
  // destructor raises stop.
  const Received received = Fetch(server, "/stall", 1 << 20, 300ms);
  EXPECT_EQ(received.status, 200);
  EXPECT_EQ(received.contentLength, "1000");
  EXPECT_EQ(received.body, "");
}

TEST(LoopbackHttpServer, StopEndsEveryHeldConnectionAtOnce) {
  LoopbackHttpServer server;
  server.ServeSilence("/silent");
  server.ServeHeadersThenStall("/stall", 1000);
  server.ServeTrickle("/trickle", kEndless, 10);
  std::vector<std::future<Received>> clients;
  for (const char* path : {"/silent", "/stall", "/trickle"}) {
    // A read timeout of 60 s, so only the server's stop can end these clients within the 2 s
    // checked below.
    clients.push_back(std::async(std::launch::async, [&server, path] { return Fetch(server, path, 1 << 20, 60s); }));
  }
  while (server.requests().size() < clients.size()) std::this_thread::sleep_for(5ms);
  std::this_thread::sleep_for(100ms);

  const auto start = Clock::now();
  server.Stop();
  for (auto& client : clients) client.get();
  EXPECT_LT(Clock::now() - start, 2s);
}

}  // namespace
}  // namespace pelk::loopback
