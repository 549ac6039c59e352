#include <gtest/gtest.h>

#include <string>

#include "platform/DownloadCodes.h"
#include "platform/modules/ModuleHttpClient.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

// The reads report a missing module through their result, as the contract
// says they report every failure, and leave the standard error stream alone.
TEST(ModuleHttpClientTest, AMissingModuleIsTheModuleCodeInEveryResult) {
  test::TempDir dir;
  const std::string url = "http://127.0.0.1:9/pelk/revision";
  const std::int32_t moduleNotLoaded = download::kHttpModuleNotLoaded;
  ModuleHttpClient client("pelk-no-such-module");

  testing::internal::CaptureStderr();
  const HttpReply reply = client.ReadReply(url, 64);
  const std::string firstBytes = client.ReadFirstBytes(url, 64);
  const std::int32_t downloaded = client.DownloadToFile(url, dir.path() + "/Pelk.zip");
  const HttpReply again = client.ReadReply(url, 64);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  EXPECT_EQ(reply.status, 0);
  EXPECT_EQ(reply.body, "");
  EXPECT_EQ(reply.failure, moduleNotLoaded);
  EXPECT_EQ(firstBytes, "");
  EXPECT_EQ(downloaded, moduleNotLoaded);
  EXPECT_FALSE(dir.Exists("Pelk.zip"));
  EXPECT_EQ(again.failure, moduleNotLoaded) << "a later read fails the same way";
}

}  // namespace
}  // namespace pelk
