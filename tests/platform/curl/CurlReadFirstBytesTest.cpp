/*
 * Drives CurlHttpClient against a loopback HTTP server to pin down two bounded reads.
 * ReadFirstBytes returns at most maxBytes of the final body whatever its status, and the empty
 * text on any failure. ReadReply also reports the final status and a download failure code, and
 * drops the bodies of error answers. Each test sets up its server routes before the request, since
 * the client reads at once. Every client uses the short time-outs so failing cases end quickly,
 * and the last tests check the request headers and that proxy variables in the environment are
 * ignored.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>

#include "platform/DownloadCodes.h"
#include "platform/curl/CurlHttpClient.h"
#include "loopback/LoopbackHttpServer.h"
#include "support/LoopbackPorts.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

using namespace std::chrono_literals;
using loopback::LoopbackHttpServer;

// Shared by every client here. The second value is the idle time-out the silent-server test relies
// on, so tests of hanging servers end within seconds.
constexpr HttpTimeouts kShortTimeouts{500ms, 1s};

// One parameter row: the body and status the server sends, the byte bound handed to
// ReadFirstBytes, and the text expected back. name becomes the test's suffix, so it must stay a
// valid identifier and unique.
struct BodyCase {
  const char* name;
  std::string body;
  int status;
  std::size_t maxBytes;
  std::string expected;
};

// Each instance gets a fresh server and client, so routes from one row never leak into another.
class FirstBytesOfBody : public ::testing::TestWithParam<BodyCase> {
 protected:
  LoopbackHttpServer server_;
  CurlHttpClient http_{kShortTimeouts};
};

// The 404 and 500 rows expect the page's bytes like any other body, so ReadFirstBytes must not
// look at the status.
TEST_P(FirstBytesOfBody, AreReturnedWhateverTheStatus) {
  const BodyCase& c = GetParam();
  server_.ServeBody("/resource", c.body, c.status);
  EXPECT_EQ(http_.ReadFirstBytes(server_.Url("/resource"), c.maxBytes), c.expected);
}

// longer_body_cut shows the bound: a 42-byte page with maxBytes 6 yields its first six bytes,
// "<html>". body_of_exactly_the_size checks the edge where the bound equals the length (5 and 5)
// and nothing is dropped; blanks and CR LF must come back untouched.
INSTANTIATE_TEST_SUITE_P(
    Bodies, FirstBytesOfBody,
    ::testing::Values(
        BodyCase{"shorter_body_whole", "hello", 200, 40, "hello"},
        BodyCase{"body_of_exactly_the_size", "12345", 200, 5, "12345"},
        BodyCase{"longer_body_cut", "<html><head><title>x</title></head></html>", 200, 6, "<html>"},
        BodyCase{"blanks_kept", "    ", 200, 40, "    "},
        BodyCase{"line_break_kept", "12\r\n", 200, 20, "12\r\n"},
        BodyCase{"empty_body", "", 200, 40, ""},
        BodyCase{"error_page_read_like_any_body", "<html>Not here</html>", 404, 6, "<html>"},
        BodyCase{"server_error_page", "oops", 500, 40, "oops"}),
    [](const auto& info) { return std::string(info.param.name); });

// 1 << 30 bytes is 1,073,741,824 bytes of stream; the bound of 40 must end the transfer early
// rather than read everything and cut afterwards.
TEST(ReadFirstBytes, StopsTheTransferOfAHugeBodyAfterTheFirstBytes) {
  LoopbackHttpServer server;
  constexpr std::uint64_t kOneGigabyte = std::uint64_t{1} << 30;
  const loopback::SentBytes sent = server.ServeStream("/huge", kOneGigabyte);
  CurlHttpClient http(kShortTimeouts);

  // The expected text shows the stream repeating the digits 0 to 9; 40 bytes are four rounds.
  EXPECT_EQ(http.ReadFirstBytes(server.Url("/huge"), 40), "0123456789012345678901234567890123456789");
  // sent is read only after Stop, once the server has ended its writing; 16 << 20 is 16,777,216
  // bytes, a sixty-fourth of the stream, leaving room for what was buffered.
  server.Stop();
  // Whatever the kernel's buffers took on before the client hung up; far
  // below the body.
  EXPECT_LT(*sent, std::uint64_t{16} << 20);
}

// The client follows the redirect from /old to /new on its own and returns the body of the last
// answer.
TEST(ReadFirstBytes, FollowsRedirectsOverHttp) {
  LoopbackHttpServer server;
  server.ServeRedirect("/old", server.Url("/new"));
  server.ServeBody("/new", "moved here");
  EXPECT_EQ(CurlHttpClient(kShortTimeouts).ReadFirstBytes(server.Url("/old"), 40), "moved here");
}

// A URL that ReadFirstBytes must fail on; name labels the instance.
struct FailureCase {
  const char* name;
  std::string url;
};

class UnreadableAddress : public ::testing::TestWithParam<FailureCase> {};

// Every failure, from a refused connection to an unsupported scheme, collapses to the empty text,
// the same value an empty body gives.
TEST_P(UnreadableAddress, GivesTheEmptyText) {
  EXPECT_EQ(CurlHttpClient(kShortTimeouts).ReadFirstBytes(GetParam().url, 40), "");
}

// The rows cover a closed port, a port past 65535, a malformed host, an empty URL, and file and
// ftp URLs, none of which may be read.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UnreadableAddress,
    ::testing::Values(FailureCase{"connection_refused", "http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/"},
                      FailureCase{"port_out_of_range", "http://127.0.0.1:99999/"},
                      FailureCase{"blank_in_host", "http://127.0.0 .1/"},
                      FailureCase{"no_address_at_all", ""},
                      FailureCase{"local_file", "file:///etc/hostname"},
                      FailureCase{"ftp", "ftp://127.0.0.1/"}),
    [](const auto& info) { return std::string(info.param.name); });

// Redirects are followed, but not to a file URL; the result is empty rather than the local file's
// contents.
TEST(ReadFirstBytes, RefusesARedirectToALocalFile) {
  LoopbackHttpServer server;
  server.ServeRedirect("/trap", "file:///etc/hostname");
  EXPECT_EQ(CurlHttpClient(kShortTimeouts).ReadFirstBytes(server.Url("/trap"), 40), "");
}

// ServeSilence takes the request and never answers, so only the client's idle time-out can end the
// wait.
TEST(ReadFirstBytes, GivesUpOnAServerThatNeverAnswers) {
  LoopbackHttpServer server;
  server.ServeSilence("/silent");
  // start is taken so the test fails if the client waits on the server instead of timing out; ten
  // seconds leaves ample room over the one-second time-out.
  const auto start = std::chrono::steady_clock::now();

  EXPECT_EQ(CurlHttpClient(kShortTimeouts).ReadFirstBytes(server.Url("/silent"), 40), "");
  // The idle time-out of one second ended it, not the server.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

// Unlike the silent server, no answering peer is ever reached here; the same ten-second ceiling
// checks that setting up the connection is bounded too.
TEST(ReadFirstBytes, GivesUpOnAConnectionThatIsNeverSetUp) {
  test::FullBacklogListener listener;
  const auto start = std::chrono::steady_clock::now();

  const std::string url = "http://127.0.0.1:" + std::to_string(listener.port()) + "/";
  EXPECT_EQ(CurlHttpClient(kShortTimeouts).ReadFirstBytes(url, 40), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

// Although fewer bytes than the bound of 40 were expected, a transfer cut short yields the empty
// text, not the partial body.
TEST(ReadFirstBytes, GivesTheEmptyTextForABodyCutShortBeforeTheBytesArrived) {
  LoopbackHttpServer server;
  server.ServeCutOff("/cut", "1234", 100);
  EXPECT_EQ(CurlHttpClient(kShortTimeouts).ReadFirstBytes(server.Url("/cut"), 40), "");
}

// The bounded read that also tells the status.
// Sets up the route "/resource" on the server.
struct ReplyCase {
  const char* name;
  // The captureless lambdas in kReplies convert to this plain function pointer; each sets up the
  // routes of one row on the server the test creates.
  void (*serve)(LoopbackHttpServer&);
  // Expected final status; 0 where no answer arrived.
  long status;
  std::string body;
  // Defaults to 0, so rows that got a whole answer leave it out.
  std::int32_t failure = 0;  // the download code of why no whole answer came
};

// Each row is read with a bound of 8. The 100-byte and the 1 << 30-byte bodies both come back as
// eight x's. A route never set up gives 404. Error answers give their status with an empty body, a
// redirect reports the status of its target, and failures give status 0 with a transport code.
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
     [](LoopbackHttpServer& s) { s.ServeCutOff("/resource", "1234", 100); }, 0, "", download::FromTransport(18)},
    {"server_that_never_answers", [](LoopbackHttpServer& s) { s.ServeSilence("/resource"); }, 0, "",
     download::FromTransport(28)},
};

class ReadReply : public ::testing::TestWithParam<ReplyCase> {};

// reply.status is the status of the last answer after redirects, as the two redirect rows show.
TEST_P(ReadReply, TellsTheStatusOfTheFinalAnswer) {
  LoopbackHttpServer server;
  GetParam().serve(server);

  // 8 is the bound behind the std::string(8, 'x') expectations.
  const HttpReply reply = CurlHttpClient(kShortTimeouts).ReadReply(server.Url("/resource"), 8);

  EXPECT_EQ(reply.status, GetParam().status);
  EXPECT_EQ(reply.body, GetParam().body);
  EXPECT_EQ(reply.failure, GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReadReply, ::testing::ValuesIn(kReplies),
                         [](const auto& info) { return std::string(info.param.name); });

// A closed port refuses the connection: no status, no body, and failure carries the transport
// code.
TEST(ReadReplyFailure, AnUnreachableServerGivesNoStatus) {
  const std::string url = "http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/";

  const HttpReply reply = CurlHttpClient(kShortTimeouts).ReadReply(url, 8);

  EXPECT_EQ(reply.status, 0);
  EXPECT_EQ(reply.body, "");
  EXPECT_EQ(reply.failure, download::FromTransport(7));
}

// Exactly one GET must reach the server, carrying only Host, User-Agent and Accept.
TEST(RequestSettings, SendOnlyHostUserAgentAndAccept) {
  LoopbackHttpServer server;
  server.ServeBody("/probe", "x");
  CurlHttpClient(kShortTimeouts).ReadFirstBytes(server.Url("/probe"), 40);

  ASSERT_EQ(server.requests().size(), 1u);
  const loopback::ReceivedRequest request = server.requests().front();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.target, "/probe");
  EXPECT_EQ(request.Header("User-Agent"), "API-Guide program");
  // Names are gathered into a set, so order and repeats don't matter, but any extra header name
  // fails the comparison.
  std::set<std::string> names;
  for (const auto& header : request.headers) names.insert(header.first);
  EXPECT_EQ(names, (std::set<std::string>{"Host", "User-Agent", "Accept"}));
}

// Points every proxy variable at a server of its own for the test's length.
class ProxyInEnvironment : public ::testing::Test {
 protected:
  // setenv's last argument 1 overwrites any value already present.
  void SetUp() override {
    for (const char* name : kVariables) ::setenv(name, proxy_.Url("").c_str(), 1);
    // Gives the proxy something to serve, so a request routed through it would be answered and
    // recorded rather than refused.
    proxy_.ServeFolder("/", "/nonexistent");
  }
  // The variables are removed after each test so later tests in the process see no proxy.
  void TearDown() override {
    for (const char* name : kVariables) ::unsetenv(name);
  }

  // Both lower- and upper-case spellings are set, since either may be read from the environment.
  static constexpr const char* kVariables[] = {"http_proxy", "HTTP_PROXY", "https_proxy",
                                               "HTTPS_PROXY", "all_proxy", "ALL_PROXY"};
  LoopbackHttpServer proxy_;
  LoopbackHttpServer origin_;
};

// Both ReadFirstBytes and DownloadToFile must go straight to the origin. Their results come from
// origin_, and the proxy's request log must stay empty.
TEST_F(ProxyInEnvironment, IsNotUsed) {
  origin_.ServeBody("/probe", "direct");
  CurlHttpClient http(kShortTimeouts);
  const test::TempDir dir;

  EXPECT_EQ(http.ReadFirstBytes(origin_.Url("/probe"), 40), "direct");
  EXPECT_EQ(http.DownloadToFile(origin_.Url("/probe"), dir.path() + "\\copy"), download::kComplete);
  EXPECT_EQ(dir.Read("copy"), "direct");
  EXPECT_TRUE(proxy_.requests().empty());
}

}  // namespace
}  // namespace pelk
