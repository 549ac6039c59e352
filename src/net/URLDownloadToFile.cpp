/*
 * Runs a download through HttpClient. On failure it builds the "URL2File Error" text from
 * DownloadFailure's words, adding, for a permission failure, the advice to restart with
 * Administrator rights.
 */
#include "net/URLDownloadToFile.h"

#include <cstdint>

#include "net/DownloadFailure.h"
#include "platform/DownloadCodes.h"

namespace pelk::URLDownloadToFile {
namespace {

std::string WhatFailedInFull(std::int32_t code, const DownloadReach& reach, const std::string& localPath) {
  std::string text = "The download failed: " + WhatFailed(code, reach, localPath) + ".";
  if (AdministratorRightsWouldHelp(code)) {
    text += "\n\nPlease restart the launcher with Administrator rights to enable file saving.";
  }
  return text;
}

}  // namespace

Flag DownloadFile(HttpClient& http, MessageBoxes& boxes, const std::string& remoteUrl,
                  const std::string& localPath, DownloadListener& listener) {
  // reach goes in beside the caller's listener, so that the failure text can say how far the
  // transfer came.
  DownloadReach reach;
  DownloadListenerPair both(listener, reach);
  const std::int32_t code = http.DownloadToFile(remoteUrl, localPath, both);
  if (code == download::kComplete) return kTrue;
  // The user asked for the stop and needs no box saying so.
  if (code == download::kCancelled) return kFalse;
  // The raw code closes the text, so that a reported "Error No" can be looked up in the ranges of
  // DownloadCodes.h.
  boxes.Show("Downloading: " + remoteUrl + "\n\nSaving to: " + localPath + "\n\n" +
                 WhatFailedInFull(code, reach, localPath) + "\n\nError No: " + std::to_string(code),
             box::kCritical, "URL2File Error");
  return kFalse;
}

Flag DownloadFile(HttpClient& http, MessageBoxes& boxes, const std::string& remoteUrl,
                  const std::string& localPath) {
  NoDownloadListener none;
  // The form without a listener takes the same path, with a NoDownloadListener in the caller's
  // place.
  return DownloadFile(http, boxes, remoteUrl, localPath, none);
}

}  // namespace pelk::URLDownloadToFile
