#include <gtest/gtest.h>

#include <climits>

#include "net/URLDownloadToFile.h"
#include "loopback/LoopbackHttpServer.h"
#include "support/TempDir.h"
#include "support/TestServices.h"

namespace pelk {
namespace {

using test::ShownBox;

ShownBox FailureBox(const std::string& url, const std::string& path, const std::string& code) {
  return {"Downloading: " + url + "\n\nSaving to: " + path + "\n\nError No: " + code, 16, "URL2File Error"};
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
  using HttpClient::DownloadToFile;
  std::int32_t DownloadToFile(const std::string& url, const std::string& localPath,
                              DownloadListener& listener) override {
    real_.DownloadToFile(url, localPath, listener);
    return code_;
  }

 private:
  HttpClient& real_;
  std::int32_t code_;
};

class DownloadFile : public ::testing::Test {
 protected:
  std::string Target() const { return app_.path() + "\\Pelk.zip"; }

  loopback::LoopbackHttpServer server_;
  test::TempDir app_;
  test::TestServices services_;
};

TEST_F(DownloadFile, StoresThePackageWithoutABox) {
  server_.ServeBody("/vault/repository/Pelk/Pelk.zip", "PK package");

  EXPECT_EQ(URLDownloadToFile::DownloadFile(services_.services.http, services_.boxes,
                                            server_.Url("/vault/repository/Pelk/Pelk.zip"), Target()),
            kTrue);
  EXPECT_EQ(app_.Read("Pelk.zip"), "PK package");
  EXPECT_TRUE(services_.boxes.shown().empty());
}

TEST_F(DownloadFile, MissingPackageShowsTheStatusInTheBoxAndLeavesNoFile) {
  const std::string url = server_.Url("/vault/repository/Pelk/Pelk.zip");

  EXPECT_EQ(URLDownloadToFile::DownloadFile(services_.services.http, services_.boxes, url, Target()), kFalse);
  EXPECT_EQ(services_.boxes.shown(),
            std::vector<ShownBox>{FailureBox(url, Target(), "404")});
  EXPECT_FALSE(app_.Exists("Pelk.zip"));
}

TEST_F(DownloadFile, BrokenTransferLeavesNoPartialPackage) {
  server_.ServeCutOff("/Pelk.zip", std::string(4096, 'P'), 1 << 20);

  EXPECT_EQ(URLDownloadToFile::DownloadFile(services_.services.http, services_.boxes,
                                            server_.Url("/Pelk.zip"), Target()),
            kFalse);
  ASSERT_EQ(services_.boxes.shown().size(), 1u);
  EXPECT_NE(services_.boxes.shown()[0].text.find("Error No: -18"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(app_.path()));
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
  EXPECT_EQ(services_.boxes.shown(),
            std::vector<ShownBox>{FailureBox(url, Target(), GetParam().shown)});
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
