/*
 * Checks URLDownloadToFile::DownloadFile against a loopback server. A good download stores the
 * file and shows no box; every failure returns kFalse and shows one box with the URL, the target
 * path, words for what failed and the code. The failures a server can provoke come from fault
 * routes. The others come from ForcedCodeHttp, which runs a real transfer but reports a chosen
 * code, so the words can still tell how far the transfer came. The file ends with the size wording
 * and the way codes are printed.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <functional>

#include "net/DownloadFailure.h"
#include "net/URLDownloadToFile.h"
#include "loopback/LoopbackHttpServer.h"
#include "platform/DownloadCodes.h"
#include "support/LoopbackPorts.h"
#include "support/TempDir.h"
#include "support/TestServices.h"

namespace pelk {
namespace {

using loopback::LoopbackHttpServer;
using test::ShownBox;

ShownBox FailureBox(const std::string& url, const std::string& path, const std::string& whatFailed,
                    const std::string& code) {
  // The layout of every failure box: URL, target path, the words with a closing full stop, then
  // the code in decimal. The other two fields are expected as given.
  return {"Downloading: " + url + "\n\nSaving to: " + path + "\n\nThe download failed: " + whatFailed +
              ".\n\nError No: " + code,
          16, "URL2File Error"};
}

// The real client, with the code of every download replaced: codes such as
// -1 cannot be provoked from a server.
class ForcedCodeHttp : public HttpClient {
 public:
  ForcedCodeHttp(HttpClient& real, std::int32_t code) : real_(real), code_(code) {}
  std::string ReadFirstBytes(const std::string& url, std::size_t maxBytes) override {
    return real_.ReadFirstBytes(url, maxBytes);
  }
  HttpReply ReadReply(const std::string& url, std::size_t maxBytes) override {
    return real_.ReadReply(url, maxBytes);
  }
  std::optional<std::uint64_t> ContentLength(const std::string& url) override { return real_.ContentLength(url); }
  using HttpClient::DownloadToFile;
  std::int32_t DownloadToFile(const std::string& url, const std::string& localPath,
                              DownloadListener& listener) override {
    // The real transfer runs, so the listener hears its progress and the file is written; only the
    // returned code is replaced.
    real_.DownloadToFile(url, localPath, listener);
    return code_;
  }

 private:
  HttpClient& real_;
  std::int32_t code_;
};

class DownloadFile : public ::testing::Test {
 protected:
  // The target file in the temporary folder, built with a backslash separator.
  std::string Target() const { return app_.path() + "\\Pelk.zip"; }

  loopback::LoopbackHttpServer server_;
  test::TempDir app_;
  test::TestServices services_;
};

TEST_F(DownloadFile, StoresThePackageWithoutABox) {
  // Status 200 and text/plain by default, with a Content-Length of 10.
  server_.ServeBody("/vault/repository/Pelk/Pelk.zip", "PK package");

  EXPECT_EQ(URLDownloadToFile::DownloadFile(services_.services.http, services_.boxes,
                                            server_.Url("/vault/repository/Pelk/Pelk.zip"), Target()),
            kTrue);
  EXPECT_EQ(app_.Read("Pelk.zip"), "PK package");
  EXPECT_TRUE(services_.boxes.shown().empty());
}

TEST_F(DownloadFile, MissingPackageShowsTheStatusInTheBoxAndLeavesNoFile) {
  // No route is registered, so the server answers 404 to this URL.
  const std::string url = server_.Url("/vault/repository/Pelk/Pelk.zip");

  EXPECT_EQ(URLDownloadToFile::DownloadFile(services_.services.http, services_.boxes, url, Target()), kFalse);
  EXPECT_EQ(services_.boxes.shown(),
            std::vector<ShownBox>{FailureBox(url, Target(), "the server answered 404 Not Found", "404")});
  EXPECT_FALSE(app_.Exists("Pelk.zip"));
}

struct RealFailure {
  const char* name;
  // The route is registered here rather than in the fixture, so each case sets up only what it
  // needs on the fresh server.
  std::function<std::string(LoopbackHttpServer&)> route;  // returns the address to read
  const char* target;                                     // in the temporary folder
  std::function<std::string(const std::string& path)> whatFailed;
  std::int32_t code;
};
// Makes gtest print a case by its name instead of its bytes.
void PrintTo(const RealFailure& c, std::ostream* out) { *out << c.name; }

// For the cases whose words do not depend on the target path.
std::function<std::string(const std::string&)> Words(std::string words) {
  return [words](const std::string&) { return words; };
}

class FailureInWords : public DownloadFile, public ::testing::WithParamInterface<RealFailure> {};

TEST_P(FailureInWords, SaysWhatFailedAndLeavesNoPartialFile) {
  const RealFailure& c = GetParam();
  const std::string url = c.route(server_);
  const std::string path = app_.path() + "\\" + c.target;

  EXPECT_EQ(URLDownloadToFile::DownloadFile(services_.services.http, services_.boxes, url, path), kFalse);
  EXPECT_EQ(services_.boxes.shown(),
            std::vector<ShownBox>{FailureBox(url, path, c.whatFailed(path), std::to_string(c.code))});
  // The folder must be entirely empty: no partial file and no folder made for a missing target
  // folder.
  EXPECT_TRUE(std::filesystem::is_empty(app_.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureInWords,
    ::testing::Values(
        RealFailure{"server_error",
                    [](LoopbackHttpServer& s) {
                      s.ServeBody("/Pelk.zip", "broken", 500);
                      return s.Url("/Pelk.zip");
                    },
                    "Pelk.zip", Words("the server answered 500 Internal Server Error"), 500},
        RealFailure{"status_without_a_common_name",
                    [](LoopbackHttpServer& s) {
                      s.ServeBody("/Pelk.zip", "teapot", 418);
                      return s.Url("/Pelk.zip");
                    },
                    "Pelk.zip", Words("the server answered 418"), 418},
        RealFailure{"connection_cut_off_half_way",
                    [](LoopbackHttpServer& s) {
                      // 3,350,528 of 25,165,824 bytes: 3.195 MB rounds to one decimal as 3.2, and
                      // 24 MB is shown whole.
                      s.ServeCutOff("/Pelk.zip", std::string(3 * 1024 * 1024 + 200 * 1024, 'P'),
                                    24 * 1024 * 1024);
                      return s.Url("/Pelk.zip");
                    },
                    "Pelk.zip", Words("the connection was cut off after 3.2 MB of 24 MB"), -18},
        RealFailure{"connection_refused",
                    [](LoopbackHttpServer&) {
                      // No route and no server: the test expects the connection to this port to be
                      // refused.
                      return "http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/Pelk.zip";
                    },
                    "Pelk.zip", Words("the connection was refused (the server is down or cannot be reached)"),
                    -7},
        RealFailure{"target_folder_missing",
                    [](LoopbackHttpServer& s) {
                      s.ServeBody("/Pelk.zip", "package");
                      return s.Url("/Pelk.zip");
                    },
                    "missing\\Pelk.zip",
                    [](const std::string& path) { return "the folder of " + path + " does not exist"; },
                    download::FromLocalFile(ENOENT)}),
    [](const auto& info) { return std::string(info.param.name); });

struct ForcedFailure {
  const char* name;
  std::int32_t code;
  const char* whatFailed;  // after a body of 2 KB of 2 KB; {path} stands for the target
};
void PrintTo(const ForcedFailure& c, std::ostream* out) { *out << c.name; }

class ForcedFailureInWords : public DownloadFile, public ::testing::WithParamInterface<ForcedFailure> {};

// Failures that take a server many seconds to provoke, or a system to
// refuse, told with what the listener heard of a real transfer.
TEST_P(ForcedFailureInWords, SaysHowFarTheTransferCame) {
  // A 2048-byte body, so every forced failure happens after "2 KB of 2 KB" has arrived.
  server_.ServeBody("/Pelk.zip", std::string(2048, 'P'));
  ForcedCodeHttp http(services_.services.http, GetParam().code);
  const std::string url = server_.Url("/Pelk.zip");

  EXPECT_EQ(URLDownloadToFile::DownloadFile(http, services_.boxes, url, Target()), kFalse);
  ASSERT_EQ(services_.boxes.shown().size(), 1u);
  std::string whatFailed = GetParam().whatFailed;
  // Six is the length of "{path}", which is replaced by the real target path.
  if (const std::size_t at = whatFailed.find("{path}"); at != std::string::npos) whatFailed.replace(at, 6, Target());
  const std::string& text = services_.boxes.shown()[0].text;
  // Only the middle paragraph is checked; the code at the end is covered by FailureCode.
  EXPECT_NE(text.find("\n\nThe download failed: " + whatFailed + ".\n\n"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ForcedFailureInWords,
    ::testing::Values(
        ForcedFailure{"transfer_stalled", -28,
                      "the transfer stalled after 2 KB of 2 KB: no data for 15 s, or less than 1 KB a second "
                      "over 30 s"},
        ForcedFailure{"host_not_found", -6, "the server's name could not be found"},
        ForcedFailure{"certificate_not_trusted", -60, "the server's certificate is not trusted"},
        ForcedFailure{"disk_full", download::FromLocalFile(ENOSPC),
                      "the disk of {path} has too little free space for the package"},
        ForcedFailure{"http_module_missing", download::kHttpModuleNotLoaded,
                      "the launcher's HTTP module could not be loaded"},
        ForcedFailure{"unknown_transfer_failure", -99, "the transfer broke off"},
        ForcedFailure{"code_outside_every_range", INT32_MAX, "the download reported the unknown code 2147483647"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadFile, ATimeOutBeforeAnyDataSaysTheServerDidNotAnswer) {
  ForcedCodeHttp http(services_.services.http, -28);
  // No route is registered here, and the code is forced to -28. The expected words are the form
  // for a time-out before any data, with no "after … of …".
  const std::string url = server_.Url("/nothing-here.zip");

  // Only the box is checked, not the return value.
  URLDownloadToFile::DownloadFile(http, services_.boxes, url, Target());

  EXPECT_EQ(services_.boxes.shown(),
            std::vector<ShownBox>{FailureBox(
                url, Target(), "the server did not answer: no connection within 10 s or no data for 15 s", "-28")});
}

// Only where the file could not be written for lack of permission would
// Administrator rights help; the box then says so.
TEST_F(DownloadFile, APermissionFailureAdvisesAdministratorRights) {
  server_.ServeBody("/Pelk.zip", "PK");
  ForcedCodeHttp http(services_.services.http, download::FromLocalFile(EACCES));
  const std::string url = server_.Url("/Pelk.zip");

  URLDownloadToFile::DownloadFile(http, services_.boxes, url, Target());

  ASSERT_EQ(services_.boxes.shown().size(), 1u);
  // The whole text is checked, including the extra paragraph that only this failure gets.
  EXPECT_EQ(services_.boxes.shown()[0].text,
            "Downloading: " + url + "\n\nSaving to: " + Target() + "\n\nThe download failed: " + Target() +
                " could not be written for lack of permission.\n\nPlease restart the launcher with Administrator "
                "rights to enable file saving.\n\nError No: " + std::to_string(download::FromLocalFile(EACCES)));
}

TEST(DescribeSize, RoundsToOneDecimalBelowTenAndToWholeUnitsAbove) {
  EXPECT_EQ(URLDownloadToFile::DescribeSize(0), "0 bytes");
  EXPECT_EQ(URLDownloadToFile::DescribeSize(1), "1 byte");
  EXPECT_EQ(URLDownloadToFile::DescribeSize(1023), "1023 bytes");
  EXPECT_EQ(URLDownloadToFile::DescribeSize(1024), "1 KB");
  // 5000 bytes are 4.88 KB, shown with one decimal as 4.9.
  EXPECT_EQ(URLDownloadToFile::DescribeSize(5000), "4.9 KB");
  // 1,048,575 bytes are 1023.999 KB, yet the expected text is "1 MB", not "1024 KB".
  EXPECT_EQ(URLDownloadToFile::DescribeSize(1024 * 1024 - 1), "1 MB");
  EXPECT_EQ(URLDownloadToFile::DescribeSize(24ull << 20), "24 MB");
  // 3.5 × 2^30 bytes stay below ten units, so one decimal is kept.
  EXPECT_EQ(URLDownloadToFile::DescribeSize((3ull << 30) + (1ull << 29)), "3.5 GB");
}

struct CodeCase {
  const char* name;
  std::int32_t code;
  const char* shown;
};

class FailureCode : public DownloadFile, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(FailureCode, IsShownAsASignedDecimal) {
  server_.ServeBody("/Pelk.zip", "PK");
  ForcedCodeHttp http(services_.services.http, GetParam().code);
  const std::string url = server_.Url("/Pelk.zip");

  EXPECT_EQ(URLDownloadToFile::DownloadFile(http, services_.boxes, url, Target()), kFalse);
  ASSERT_EQ(services_.boxes.shown().size(), 1u);
  // Only the end of the text is compared, so the case checks nothing but how the code is printed.
  EXPECT_TRUE(services_.boxes.shown()[0].text.ends_with("\n\nError No: " + std::string(GetParam().shown)))
      << services_.boxes.shown()[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FailureCode,
    ::testing::Values(CodeCase{"all_bits_set", -1, "-1"},
                      CodeCase{"only_top_bit_set", INT32_MIN, "-2147483648"},
                      CodeCase{"positive", 1, "1"},
                      CodeCase{"largest_positive", INT32_MAX, "2147483647"},
                      CodeCase{"local_file_failure", -10013, "-10013"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
