// HttpClient::Default(): the libcurl client, loaded from its module beside
// the executable when the launcher first goes online.
#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/DownloadCodes.h"
#include "platform/HttpClient.h"
#include "platform/ModuleLoader.h"
#include "platform/curl/HttpModule.h"

namespace pelk {
namespace {

class ModuleHttpClient : public HttpClient {
 public:
  std::string ReadFirstBytes(const std::string& url, std::size_t maxBytes) override {
    HttpClient* client = Loaded();
    return client != nullptr ? client->ReadFirstBytes(url, maxBytes) : std::string();
  }

  HttpReply ReadReply(const std::string& url, std::size_t maxBytes) override {
    HttpClient* client = Loaded();
    return client != nullptr ? client->ReadReply(url, maxBytes)
                             : HttpReply{0, {}, download::FromLocalFile(ELIBACC)};
  }

  using HttpClient::DownloadToFile;
  std::int32_t DownloadToFile(const std::string& url, const std::string& localPath,
                              DownloadListener& listener) override {
    HttpClient* client = Loaded();
    return client != nullptr ? client->DownloadToFile(url, localPath, listener)
                             : download::FromLocalFile(ELIBACC);
  }

 private:
  // Without the module no read can succeed; the reads then fail like an
  // unreachable server, and the reason goes to the standard error stream.
  HttpClient* Loaded() {
    if (client_ || tried_) return client_.get();
    tried_ = true;
    std::string failure;
    const auto factory = reinterpret_cast<http_module::Factory>(
        FindModuleFunction(PELK_HTTP_MODULE, http_module::kFactoryName, &failure));
    if (factory == nullptr) {
      std::fprintf(stderr, "pelk-launcher: %s\n", failure.c_str());
      return nullptr;
    }
    client_.reset(factory());
    return client_.get();
  }

  std::unique_ptr<HttpClient> client_;
  bool tried_ = false;
};

}  // namespace

HttpClient& HttpClient::Default() {
  static ModuleHttpClient client;
  return client;
}

}  // namespace pelk
