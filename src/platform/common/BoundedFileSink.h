#pragma once

#include <cstdint>
#include <optional>

#include "platform/common/BodySink.h"
#include "platform/common/StagedFile.h"

namespace pelk {

// Writes a download's body into its staged file, but never more than
// maxBytes nor more than the file system has room for when the transfer
// starts. A body whose announced length breaks either bound is refused before
// a byte of it is written; one without a length is stopped at the first piece
// that would break a bound.
class BoundedFileSink : public BodySink {
 public:
  BoundedFileSink(StagedFile& file, std::uint64_t maxBytes);

  bool Begin(std::optional<std::uint64_t> announcedBytes) override;
  bool Take(const char* data, std::size_t size) override;

  // The download code of a refused body (DownloadCodes.h): the one of a
  // transfer above the size limit, or the one of a full disk. Nothing while
  // every byte was taken.
  std::optional<std::int32_t> refusal() const { return refusal_; }

 private:
  bool Admits(std::uint64_t totalBytes);

  StagedFile& file_;
  std::uint64_t maxBytes_;
  std::optional<std::uint64_t> roomBytes_;
  std::uint64_t written_ = 0;
  std::optional<std::int32_t> refusal_;
};

}  // namespace pelk
