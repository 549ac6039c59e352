#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/HttpClient.h"

namespace pelk::test {

// Keeps what a download's listener was told.
class HeardDownload : public DownloadListener {
 public:
  void OnBody(std::string_view bytes) override { body.append(bytes); }
  void OnProgress(std::uint64_t received, std::uint64_t total) override { progress.emplace_back(received, total); }

  // The listener heard the whole of body, in order, and a count that only
  // grew, up to the announced length.
  void ExpectHeardWhole(const std::string& wholeBody) const;
  // The listener heard no byte, and at least ticks counts of none.
  void ExpectHeardNoByte(std::size_t ticks = 0) const;

  std::string body;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
};

}  // namespace pelk::test
