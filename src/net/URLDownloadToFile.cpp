#include "net/URLDownloadToFile.h"

#include <cstdint>

#include "platform/DownloadCodes.h"

namespace pelk::URLDownloadToFile {

Flag DownloadFile(HttpClient& http, MessageBoxes& boxes, const std::string& remoteUrl,
                  const std::string& localPath, DownloadListener& listener) {
  const std::int32_t code = http.DownloadToFile(remoteUrl, localPath, listener);
  if (code == download::kComplete) return kTrue;
  boxes.Show("Downloading: " + remoteUrl + "\n\nSaving to: " + localPath +
                 "\n\nError No: " + std::to_string(code),
             box::kCritical, "URL2File Error");
  return kFalse;
}

Flag DownloadFile(HttpClient& http, MessageBoxes& boxes, const std::string& remoteUrl,
                  const std::string& localPath) {
  NoDownloadListener none;
  return DownloadFile(http, boxes, remoteUrl, localPath, none);
}

}  // namespace pelk::URLDownloadToFile
