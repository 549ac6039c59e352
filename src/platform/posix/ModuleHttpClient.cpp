// HttpClient::Default(): the libcurl client, loaded from its module beside
// the executable when the launcher first goes online.
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <memory>

#include "platform/AppFolder.h"
#include "platform/DownloadCodes.h"
#include "platform/HttpClient.h"
#include "platform/curl/HttpModule.h"

namespace pelk {
namespace {

class ModuleHttpClient : public HttpClient {
 public:
  std::string ReadFirstBytes(const std::string& url, std::size_t maxBytes) override {
    HttpClient* client = Loaded();
    return client != nullptr ? client->ReadFirstBytes(url, maxBytes) : std::string();
  }

  std::int32_t DownloadToFile(const std::string& url, const std::string& localPath) override {
    HttpClient* client = Loaded();
    return client != nullptr ? client->DownloadToFile(url, localPath) : download::FromLocalFile(ELIBACC);
  }

 private:
  // Without the module no read can succeed; the reads then fail like an
  // unreachable server, and the reason goes to the standard error stream.
  HttpClient* Loaded() {
    if (client_ || tried_) return client_.get();
    tried_ = true;
    const std::string path = ApplicationFolder() + "/" + PELK_HTTP_MODULE;
    // Never unloaded: the client lives until the program ends.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto factory = module != nullptr
                       ? reinterpret_cast<http_module::Factory>(::dlsym(module, http_module::kFactoryName))
                       : nullptr;
    if (factory == nullptr) {
      std::fprintf(stderr, "pelk-launcher: cannot load the HTTP module %s: %s\n", path.c_str(), ::dlerror());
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
