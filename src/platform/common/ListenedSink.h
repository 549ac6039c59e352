#pragma once

#include <cstdint>
#include <optional>

#include "platform/HttpClient.h"
#include "platform/common/BodySink.h"

namespace pelk {

// Passes a download's body on to the sink that stores it and tells the
// listener about every piece that sink took and about the progress. Counts
// only the body that reaches the file, so redirects and refused pieces never
// show in the progress.
class ListenedSink : public BodySink {
 public:
  ListenedSink(BodySink& storage, DownloadListener& listener);

  bool Begin(std::optional<std::uint64_t> announcedBytes) override;
  bool Take(const char* data, std::size_t size) override;
  void Tick() override;
  bool StopWanted() override { return listener_.StopWanted(); }

 private:
  BodySink& storage_;
  DownloadListener& listener_;
  std::uint64_t received_ = 0;
  std::uint64_t announced_ = 0;
};

}  // namespace pelk
