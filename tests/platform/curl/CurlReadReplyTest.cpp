/*
 * Checks CurlHttpClient::ReadReply against a loopback server. Each row of kReplies sets up the
 * route "/resource", the client reads at most 8 bytes of it, and the test compares the status and
 * body it reports. Error statuses come back without their page, and redirects report the status of
 * the answer they lead to. Transfers that fail or never complete give status 0 and an empty body.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "loopback/LoopbackHttpServer.h"
#include "platform/curl/CurlHttpClient.h"
#include "support/LoopbackPorts.h"

namespace pelk {
namespace {

using namespace std::chrono_literals;
using loopback::LoopbackHttpServer;

// Short time-outs keep the silent-server row to about a second.
constexpr HttpTimeouts kShortTimeouts{500ms, 1s};

// Sets up the route "/resource" on the server.
struct ReplyCase {
  const char* name;
  // The captureless lambdas below convert to this pointer, and the test calls it on its own server
  // before reading.
  void (*serve)(LoopbackHttpServer&);
  // 0 stands for no status, the value when no answer arrived.
  long status;
  std::string body;
};

// The 100-byte and the 1 << 30-byte bodies both come back cut to the bound of 8; a route that was
// never set up gives 404.
const ReplyCase kReplies[] = {
    {"body_with_its_status", [](LoopbackHttpServer& s) { s.ServeBody("/resource", "minisig"); }, 200,
     "minisig"},
    {"long_body_cut_at_the_bound", [](LoopbackHttpServer& s) { s.ServeBody("/resource", std::string(100, 'x')); },
     200, std::string(8, 'x')},
    {"endless_body_cut_at_the_bound", [](LoopbackHttpServer& s) { s.ServeStream("/resource", 1ull << 30, "x"); },
     200, std::string(8, 'x')},
    {"empty_body", [](LoopbackHttpServer& s) { s.ServeBody("/resource", ""); }, 200, ""},
    {"missing_resource_without_its_error_page", [](LoopbackHttpServer&) {}, 404, ""},
    {"server_error_without_its_error_page",
     [](LoopbackHttpServer& s) { s.ServeBody("/resource", "<html>oops</html>", 500); }, 500, ""},
    {"status_after_a_redirect",
     [](LoopbackHttpServer& s) {
       s.ServeRedirect("/resource", s.Url("/moved"));
       s.ServeBody("/moved", "here");
     },
     200, "here"},
    {"missing_after_a_redirect",
     [](LoopbackHttpServer& s) {
       s.ServeRedirect("/resource", s.Url("/gone"));
       s.ServeBody("/gone", "not here", 404);
     },
     404, ""},
    {"body_cut_short_before_the_bound",
     [](LoopbackHttpServer& s) { s.ServeCutOff("/resource", "1234", 100); }, 0, ""},
    {"server_that_never_answers", [](LoopbackHttpServer& s) { s.ServeSilence("/resource"); }, 0, ""},
};

class ReadReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReadReply, TellsTheStatusOfTheFinalAnswer) {
  LoopbackHttpServer server;
  GetParam().serve(server);

  const HttpReply reply = CurlHttpClient(kShortTimeouts).ReadReply(server.Url("/resource"), 8);

  EXPECT_EQ(reply.status, GetParam().status);
  EXPECT_EQ(reply.body, GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReadReply, ::testing::ValuesIn(kReplies),
                         [](const auto& info) { return std::string(info.param.name); });

// A closed port refuses the connection, so there is neither a status nor a body.
TEST(ReadReplyFailure, AnUnreachableServerGivesNoStatus) {
  const std::string url = "http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/";

  const HttpReply reply = CurlHttpClient(kShortTimeouts).ReadReply(url, 8);

  EXPECT_EQ(reply.status, 0);
  EXPECT_EQ(reply.body, "");
}

}  // namespace
}  // namespace pelk
