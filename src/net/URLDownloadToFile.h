#pragma once

#include <string>

#include "platform/Flag.h"
#include "platform/HttpClient.h"
#include "platform/MessageBoxes.h"

namespace pelk::URLDownloadToFile {

// Stores the resource at remoteUrl in the file localPath. Returns True when
// the complete resource is there. Otherwise shows the "URL2File Error" box
// with both texts, what failed in words (DownloadFailure.h) and the download
// code (DownloadCodes.h), and returns False once the user has closed it; no
// partial file is left at localPath. A download the listener stopped
// (StopWanted) returns False without a box.
// Writes no status line and never throws. The listener hears of the body and
// the progress while the download runs.
Flag DownloadFile(HttpClient& http, MessageBoxes& boxes, const std::string& remoteUrl,
                  const std::string& localPath, DownloadListener& listener);
Flag DownloadFile(HttpClient& http, MessageBoxes& boxes, const std::string& remoteUrl,
                  const std::string& localPath);

}  // namespace pelk::URLDownloadToFile
