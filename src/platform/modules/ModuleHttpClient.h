#pragma once

#include "platform/HttpClient.h"
#include "platform/modules/ModuleObject.h"

namespace pelk {

// The libcurl client of the module moduleFile beside the executable, loaded
// when the launcher first goes online. When the module cannot be loaded, no
// call throws: a read gives status 0 with the download code -10079
// (DownloadCodes.h), ReadFirstBytes the empty text, and the next call tries
// to load the module again. Otherwise every call does what the module's
// client does.
class ModuleHttpClient : public HttpClient {
 public:
  explicit ModuleHttpClient(std::string moduleFile);

  std::string ReadFirstBytes(const std::string& url, std::size_t maxBytes) override;
  HttpReply ReadReply(const std::string& url, std::size_t maxBytes) override;
  std::optional<std::uint64_t> ContentLength(const std::string& url) override;
  using HttpClient::DownloadToFile;
  std::int32_t DownloadToFile(const std::string& url, const std::string& localPath,
                              DownloadListener& listener) override;

 private:
  HttpClient* Loaded();

  ModuleObject<HttpClient> client_;
};

}  // namespace pelk
