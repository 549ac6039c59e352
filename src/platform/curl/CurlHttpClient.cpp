// Placeholder until the libcurl client lands.
#include "platform/HttpClient.h"

namespace pelk {
namespace {
class NoHttp : public HttpClient {
 public:
  std::string ReadFirstBytes(const std::string&, std::size_t) override { return {}; }
  std::int32_t DownloadToFile(const std::string&, const std::string&) override { return -1; }
};
}  // namespace
HttpClient& HttpClient::Default() {
  static NoHttp http;
  return http;
}
}  // namespace pelk
