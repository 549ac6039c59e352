#include "net/URLDownloadToFile.h"

#include <cstdint>

#include "platform/DownloadCodes.h"

namespace pelk::URLDownloadToFile {

Flag DownloadFile(HttpClient& http, MessageBoxes& boxes, const std::string& remoteUrl,
                  const std::string& localPath) {
  const std::int32_t code = http.DownloadToFile(remoteUrl, localPath);
  if (code == download::kComplete) return kTrue;
  boxes.Show("Downloading: " + remoteUrl + "\n\nSaving to: " + localPath +
                 "\n\nError No: " + std::to_string(code),
             box::kCritical, "URL2File Error");
  return kFalse;
}

}  // namespace pelk::URLDownloadToFile
