#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/HttpClient.h"

namespace pelk::URLDownloadToFile {

// How far a download came, as its listener last heard it.
class DownloadReach : public DownloadListener {
 public:
  void OnBody(std::string_view) override {}
  void OnProgress(std::uint64_t received, std::uint64_t total) override {
    received_ = received;
    total_ = total;
  }

  std::uint64_t received() const { return received_; }
  // The announced size of the body; 0 when the server announced none.
  std::uint64_t total() const { return total_; }

 private:
  std::uint64_t received_ = 0;
  std::uint64_t total_ = 0;
};

// What broke a download, or a read, that ended with the failure code
// (DownloadCodes.h), in words that are the same for every HTTP client: "the
// server answered 404 Not Found", "the connection was cut off after 3.2 MB
// of 24 MB"; a local file failure names localPath. reach tells how far the
// transfer came; a default one, how far is not known.
std::string WhatFailed(std::int32_t code, const DownloadReach& reach, const std::string& localPath);

// Whether only Administrator rights would mend the failure code: the local
// file could not be written for lack of permission.
bool AdministratorRightsWouldHelp(std::int32_t code);

// A size as the user reads it: "512 bytes", "3.2 KB", "24 MB" (1 KB is 1024
// bytes; one decimal below ten).
std::string DescribeSize(std::uint64_t bytes);

}  // namespace pelk::URLDownloadToFile
