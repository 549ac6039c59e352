#include "platform/common/BoundedFileSink.h"

#include <cerrno>

#include "platform/DownloadCodes.h"

namespace pelk {
namespace {

// libcurl's number for a transfer larger than allowed; every client reports
// the size limit with it.
constexpr int kFileSizeExceeded = 63;

}  // namespace

BoundedFileSink::BoundedFileSink(StagedFile& file, std::uint64_t maxBytes)
    : file_(file), maxBytes_(maxBytes), roomBytes_(file.AvailableBytes()) {}

bool BoundedFileSink::Begin(std::optional<std::uint64_t> announcedBytes) {
  return !announcedBytes || Admits(*announcedBytes);
}

bool BoundedFileSink::Take(const char* data, std::size_t size) {
  if (!Admits(written_ + size)) return false;
  written_ += size;
  return file_.Write(data, size);
}

bool BoundedFileSink::Admits(std::uint64_t totalBytes) {
  // The size limit comes first: a package above it is wrong on any disk.
  if (totalBytes > maxBytes_) {
    refusal_ = download::FromTransport(kFileSizeExceeded);
  } else if (roomBytes_ && totalBytes > *roomBytes_) {
    refusal_ = download::FromLocalFile(ENOSPC);
  }
  return !refusal_;
}

}  // namespace pelk
