// HttpClient::Default(): the libcurl client, loaded from its module beside
// the executable when the launcher first goes online.
#include "platform/modules/ModuleHttpClient.h"

#include <utility>

#include "platform/DownloadCodes.h"
#include "platform/RuntimeError.h"
#include "platform/curl/HttpModule.h"

namespace pelk {
namespace {

// A missing module is told like a local file failure with the system's
// number for a library that cannot be accessed.
constexpr std::int32_t kModuleNotLoaded = download::kHttpModuleNotLoaded;

}  // namespace

ModuleHttpClient::ModuleHttpClient(std::string moduleFile)
    : client_(std::move(moduleFile), http_module::kFactoryName) {}

std::string ModuleHttpClient::ReadFirstBytes(const std::string& url, std::size_t maxBytes) {
  HttpClient* client = Loaded();
  return client != nullptr ? client->ReadFirstBytes(url, maxBytes) : std::string();
}

HttpReply ModuleHttpClient::ReadReply(const std::string& url, std::size_t maxBytes) {
  HttpClient* client = Loaded();
  return client != nullptr ? client->ReadReply(url, maxBytes) : HttpReply{0, {}, kModuleNotLoaded};
}

std::optional<std::uint64_t> ModuleHttpClient::ContentLength(const std::string& url) {
  HttpClient* client = Loaded();
  return client != nullptr ? client->ContentLength(url) : std::nullopt;
}

std::int32_t ModuleHttpClient::DownloadToFile(const std::string& url, const std::string& localPath,
                                              DownloadListener& listener) {
  HttpClient* client = Loaded();
  return client != nullptr ? client->DownloadToFile(url, localPath, listener) : kModuleNotLoaded;
}

// The reads report failures through their result, so the loader's error
// becomes the download code that stands for it.
HttpClient* ModuleHttpClient::Loaded() {
  try {
    return &client_.Get();
  } catch (const RuntimeError&) {
    return nullptr;
  }
}

HttpClient& HttpClient::Default() {
  static ModuleHttpClient client(PELK_HTTP_MODULE);
  return client;
}

}  // namespace pelk
