#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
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
  // Once bytes of the body were heard (0: at once), the listener wants the
  // transfer stopped, as a user's Cancel does.
  void StopAfter(std::uint64_t bytes) { stopAfter_ = bytes; }
  bool StopWanted() override;
  // Called as the download returned: it ended within a second of the
  // listener's wish to stop it.
  void ExpectStoppedInTime() const;

  // The listener heard the whole of body, in order, and a count that only
  // grew, up to the announced length.
  void ExpectHeardWhole(const std::string& wholeBody) const;
  // The listener heard no byte, and at least ticks counts of none.
  void ExpectHeardNoByte(std::size_t ticks = 0) const;

  std::string body;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
  // When the listener first wanted the stop.
  std::optional<std::chrono::steady_clock::time_point> stopWantedAt;

 private:
  std::optional<std::uint64_t> stopAfter_;
};

}  // namespace pelk::test
