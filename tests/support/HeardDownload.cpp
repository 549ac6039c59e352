/*
 * Checks what a HeardDownload listener recorded, and decides from the body received so far when it
 * asks the download to stop.
 */
#include "support/HeardDownload.h"

#include <gtest/gtest.h>

namespace pelk::test {

void HeardDownload::ExpectHeardWhole(const std::string& wholeBody) const {
  EXPECT_EQ(body, wholeBody);
  ASSERT_FALSE(progress.empty());
  // Each received count must be at least the one before it, and the final one must equal the
  // body's size for both received and total.
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1].first, progress[i].first);
  const std::pair<std::uint64_t, std::uint64_t> whole{wholeBody.size(), wholeBody.size()};
  EXPECT_EQ(progress.back(), whole);
}

void HeardDownload::ExpectHeardNoByte(std::size_t ticks) const {
  EXPECT_TRUE(body.empty());
  EXPECT_GE(progress.size(), ticks);
  for (const auto& [received, total] : progress) EXPECT_EQ(received, 0u);
}

void HeardDownload::ExpectStoppedInTime() const {
  // Taken when this is called, so it has to be called right after the download returns.
  const auto ended = std::chrono::steady_clock::now();
  ASSERT_TRUE(stopWantedAt.has_value()) << "the stop was never asked for";
  EXPECT_LT(ended - *stopWantedAt, std::chrono::seconds(1));
}

bool HeardDownload::StopWanted() {
  // StopAfter(0) asks for a stop on the first poll, because any body size is at least 0; only the
  // first wish is time-stamped.
  if (!stopAfter_ || body.size() < *stopAfter_) return false;
  if (!stopWantedAt) stopWantedAt = std::chrono::steady_clock::now();
  return true;
}

}  // namespace pelk::test
