/*
 * Exercises the three modInternet reads against a local HTTP server. FetchUrlText fills a blank
 * buffer from a short read and may trim it on the right. CheckInternet decides whether a site
 * answered and shows the result in the Net label. GetServerRevision parses a number, shows it in
 * the Server label and writes two status lines. Each test gets a fresh server, service set and
 * RecordingWindow, so every label and status line a call leaves behind can be read back from
 * window_.
 */
#include <gtest/gtest.h>

#include "core/ConnectionStatus.h"
#include "loopback/LoopbackHttpServer.h"
#include "net/modInternet.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "support/LoopbackPorts.h"
#include "support/RecordingWindow.h"
#include "support/TestServices.h"

namespace pelk {
namespace {

using test::ShownLabel;
using Messages = std::vector<std::string>;

const ShownLabel kOn{"On", kPureGreen};
const ShownLabel kOff{"Off", kPureRed};

// The port comes from ClosedLoopbackPort, so the request fails at connect and never gets a reply;
// this reaches the no-connection path without any outside network.
std::string RefusedUrl() { return "http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/"; }

class WebReads : public ::testing::Test {
 protected:
  loopback::LoopbackHttpServer server_;
  test::TestServices services_;
  test::RecordingWindow window_;
  // Members are initialized in declaration order, so window_ and services_ already exist when ctx_
  // is built from them; declaring ctx_ above them would hand it unconstructed objects.
  LauncherContext ctx_{"C:\\App", {}, {}, window_, services_.services};
};

// bufferLength is the length of the blank buffer handed to FetchUrlText, and expected is the whole
// string it returns, padding included.
struct FetchCase {
  const char* name;
  std::string body;
  std::int32_t bufferLength;
  Flag trimRight;
  std::string expected;
};

class FetchUrlTextOf : public WebReads, public ::testing::WithParamInterface<FetchCase> {};

// Going by the cases, the read size is a fifth of the buffer length, rounded: 10 gives 2, 12 gives
// 2, 13 gives 3, 100 gives 20 and 200 gives 40. Buffer positions past the bytes read stay blank.
TEST_P(FetchUrlTextOf, ReadsOneReadSizeIntoTheBlankBuffer) {
  const FetchCase& c = GetParam();
  server_.ServeBody("/text", c.body);
  EXPECT_EQ(modInternet::FetchUrlText(services_.services.http, server_.Url("/text"), c.bufferLength,
                                      c.trimRight),
            c.expected);
}

// Trimming removes only trailing code-32 blanks. CR, LF and tab stay, and so do leading blanks.
// Only kTrue trims, so Flag{1} leaves the padding. A zero-length buffer yields an empty string.
INSTANTIATE_TEST_SUITE_P(
    Reads, FetchUrlTextOf,
    ::testing::Values(
        FetchCase{"short_text_trimmed", "Hello", 200, kTrue, "Hello"},
        FetchCase{"untrimmed_keeps_the_whole_buffer", "Hello", 10, kFalse, "He        "},
        FetchCase{"blank_only_body_trims_to_nothing", "        ", 200, kTrue, ""},
        FetchCase{"only_code_32_is_trimmed", "12\r\n\t ", 100, kTrue, "12\r\n\t"},
        FetchCase{"leading_blank_stays", " 42", 100, kTrue, " 42"},
        FetchCase{"long_number_cut_at_the_read_size", "1234567890123456789012345", 100, kTrue,
                  "12345678901234567890"},
        FetchCase{"read_size_rounds_down", "abcdef", 12, kTrue, "ab"},
        FetchCase{"read_size_rounds_up", "abcdef", 13, kTrue, "abc"},
        FetchCase{"flag_other_than_true_does_not_trim", "ab", 10, Flag{1}, "ab        "},
        FetchCase{"no_buffer_no_text", "abc", 0, kFalse, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// When nothing arrives, the buffer comes back untouched. Untrimmed, that is 200 blanks; trimmed,
// it is empty. A malformed address takes the same path as a refused connection.
TEST_F(WebReads, FetchLeavesTheBlanksWhenNothingCanBeRead) {
  EXPECT_EQ(modInternet::FetchUrlText(services_.services.http, RefusedUrl(), 200, kFalse),
            std::string(200, ' '));
  EXPECT_EQ(modInternet::FetchUrlText(services_.services.http, "not an address", 200, kTrue), "");
}

// The server streams 1 GiB of "<html>" repeated. With a 200-long buffer the read keeps 40 bytes:
// six whole tags and "<htm".
TEST_F(WebReads, FetchReadsOnlyTheFirstBytesOfAHugeBody) {
  const loopback::SentBytes sent = server_.ServeStream("/huge", std::uint64_t{1} << 30, "<html>");
  EXPECT_EQ(modInternet::FetchUrlText(services_.services.http, server_.Url("/huge"), 200, kTrue),
            "<html><html><html><html><html><html><htm");
  server_.Stop();
  // The count is read after Stop, so it is final. Staying under 16 MiB shows the client hung up
  // instead of pulling the whole gigabyte.
  EXPECT_LT(*sent, std::uint64_t{16} << 20);
}

struct ProbeCase {
  const char* name;
  std::string body;
  int status;
  Flag online;
};

class ProbeOf : public WebReads, public ::testing::WithParamInterface<ProbeCase> {};

// Going by the cases, the HTTP status is ignored, so a 404 page counts as online. What decides is
// whether a non-blank character falls inside the first 40 bytes: 39 blanks and then "x" is online,
// but 40 blanks and then text is not.
TEST_P(ProbeOf, DecidesOnlineAndShowsItInTheNetLabel) {
  const ProbeCase& c = GetParam();
  server_.ServeBody("/", c.body, c.status, "text/html");

  EXPECT_EQ(modInternet::CheckInternet(ctx_, server_.Url("/")), c.online);
  // The probe writes exactly one Net label entry. It touches neither the Server label nor the
  // status lines.
  EXPECT_EQ(window_.labels[StatusLabel::Net], std::vector<ShownLabel>{c.online == kTrue ? kOn : kOff});
  EXPECT_TRUE(window_.labels[StatusLabel::Server].empty());
  EXPECT_TRUE(window_.statusLines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sites, ProbeOf,
    ::testing::Values(ProbeCase{"home_page", "<!doctype html><html><body>x</body></html>", 200, kTrue},
                      ProbeCase{"error_page_counts_as_online", "<html>404</html>", 404, kTrue},
                      ProbeCase{"empty_body", "", 200, kFalse},
                      ProbeCase{"forty_blanks_then_text", std::string(40, ' ') + "late", 200, kFalse},
                      ProbeCase{"thirty_nine_blanks_then_text", std::string(39, ' ') + "x", 200, kTrue}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebReads, ProbeThatCannotConnectIsOffline) {
  EXPECT_EQ(modInternet::CheckInternet(ctx_, RefusedUrl()), kFalse);
  EXPECT_EQ(window_.labels[StatusLabel::Net], std::vector<ShownLabel>{kOff});
}

struct RevisionCase {
  const char* name;
  std::string body;
  int status;
  std::int32_t revision;
  ShownLabel label;
  std::string lastLine;
};

class ServerRevisionOf : public WebReads, public ::testing::WithParamInterface<RevisionCase> {};

// StatusMessages lists the newest line first, so the result line comes before "Accessing update
// server ...", which is written earlier.
TEST_P(ServerRevisionOf, IsReturnedShownAndLoggedAfterTheAccessLine) {
  const RevisionCase& c = GetParam();
  server_.ServeBody("/vault/repository/Pelk/revision", c.body, c.status);

  EXPECT_EQ(modInternet::GetServerRevision(ctx_, server_.Url("/vault/repository/Pelk/revision")), c.revision);
  EXPECT_EQ(window_.labels[StatusLabel::Server], std::vector<ShownLabel>{c.label});
  EXPECT_EQ(window_.StatusMessages(), (Messages{c.lastLine, "Accessing update server ..."}));
}

// The log line shows the text as read, with leading blanks kept and trailing blanks trimmed. That
// is why " 42" logs with two spaces but still parses to 42. Zero and negative numbers still count
// as On. A page, a 404, a blank body or an empty body gives 0 with Off.
INSTANTIATE_TEST_SUITE_P(
    Answers, ServerRevisionOf,
    ::testing::Values(
        RevisionCase{"plain_number", "42", 200, 42, kOn, "Latest revision on update server: 42"},
        RevisionCase{"blank_before_the_number_is_logged", " 42", 200, 42, kOn,
                     "Latest revision on update server:  42"},
        RevisionCase{"trailing_blanks_trimmed", "17   ", 200, 17, kOn, "Latest revision on update server: 17"},
        RevisionCase{"zero_is_on_but_none", "0", 200, 0, kOn, "Latest revision on update server: 0"},
        RevisionCase{"negative", "-5", 200, -5, kOn, "Latest revision on update server: -5"},
        RevisionCase{"largest", "2147483647", 200, 2147483647, kOn,
                     "Latest revision on update server: 2147483647"},
        RevisionCase{"web_page", "<html><body>12</body></html>", 200, 0, kOff,
                     "Update server is currently offline."},
        RevisionCase{"missing_resource", "<html>Not Found</html>", 404, 0, kOff,
                     "Update server is currently offline."},
        RevisionCase{"blank_only", "     ", 200, 0, kOff, "Update server is currently offline."},
        RevisionCase{"empty", "", 200, 0, kOff, "Update server is currently offline."}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused connection is reported the same way as a non-numeric answer: result 0, Server label
// Off and the offline status line.
TEST_F(WebReads, UnreachableUpdateServerIsOffline) {
  EXPECT_EQ(modInternet::GetServerRevision(ctx_, RefusedUrl()), 0);
  EXPECT_EQ(window_.labels[StatusLabel::Server], std::vector<ShownLabel>{kOff});
  EXPECT_EQ(window_.StatusMessages(), (Messages{"Update server is currently offline.", "Accessing update server ..."}));
}

// A 25-digit answer does not fit an int32, so it raises RuntimeError with err::kOverflow instead
// of returning a value.
TEST_F(WebReads, RevisionOutOfRangeRaisesOverflowAfterOnlyTheAccessLine) {
  server_.ServeBody("/revision", "1234567890123456789012345");

  try {
    modInternet::GetServerRevision(ctx_, server_.Url("/revision"));
    FAIL() << "no overflow";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number(), err::kOverflow);
  }
  // The exception escapes after the access line but before any label or result line, so a caller
  // that catches it sees no Server label at all.
  EXPECT_TRUE(window_.labels[StatusLabel::Server].empty());
  EXPECT_EQ(window_.StatusMessages(), Messages{"Accessing update server ..."});
}

}  // namespace
}  // namespace pelk
