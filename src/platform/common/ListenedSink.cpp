/*
 * Sits between an HTTP client and the storing sink, passing each call to the storage first and
 * reporting to the listener only what the storage accepted.
 */
#include "platform/common/ListenedSink.h"

#include <string_view>

namespace pelk {

ListenedSink::ListenedSink(BodySink& storage, DownloadListener& listener)
    : storage_(storage), listener_(listener) {}

bool ListenedSink::Begin(std::optional<std::uint64_t> announcedBytes) {
  // An unknown length reaches the listener as 0.
  announced_ = announcedBytes.value_or(0);
  return storage_.Begin(announcedBytes);
}

bool ListenedSink::Take(const char* data, std::size_t size) {
  if (!storage_.Take(data, size)) return false;
  received_ += size;
  listener_.OnBody(std::string_view(data, size));
  return true;
}

void ListenedSink::Tick() {
  storage_.Tick();
  listener_.OnProgress(received_, announced_);
}

}  // namespace pelk
