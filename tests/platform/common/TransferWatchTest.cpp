#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/common/TransferWatch.h"

namespace pelk {
namespace {

using namespace std::chrono_literals;
using Clock = TransferWatch::Clock;

constexpr HttpTimeouts kLauncherRules = kUserFacingTimeouts;

struct Pace {
  const char* name;
  // Body bytes received by the given time since the start of the request.
  std::function<std::uint64_t(std::chrono::milliseconds)> received;
  // When the request must be ended; nothing when it must run on.
  std::optional<std::chrono::milliseconds> endsAt;
};

class TransferPace : public ::testing::TestWithParam<Pace> {};

// Asks the watch four times a second, as often as libcurl at least does, for
// five minutes of a transfer.
TEST_P(TransferPace, EndsTheRequestWhenARuleIsBroken) {
  const Clock::time_point start{};
  TransferWatch watch(kLauncherRules, start);
  std::optional<std::chrono::milliseconds> endedAt;
  for (std::chrono::milliseconds t = 0ms; t <= 300s && !endedAt; t += 250ms) {
    if (watch.Expired(start + t, GetParam().received(t))) endedAt = t;
  }
  EXPECT_EQ(endedAt, GetParam().endsAt);
}

std::uint64_t Seconds(std::chrono::milliseconds t) { return static_cast<std::uint64_t>(t.count()) / 1000; }

INSTANTIATE_TEST_SUITE_P(
    Paces, TransferPace,
    ::testing::Values(
        Pace{"silent_server_ends_fifteen_seconds_after_the_start", [](auto) { return 0; }, 15s},
        Pace{"stall_ends_fifteen_seconds_after_the_last_byte_not_later",
             [](auto t) -> std::uint64_t { return t < 4s ? 100'000 * Seconds(t) : 400'000; }, 19s},
        Pace{"steady_pace_just_above_the_average_runs_on",
             [](auto t) -> std::uint64_t { return 1100 * static_cast<std::uint64_t>(t.count()) / 1000; },
             std::nullopt},
        Pace{"trickle_of_300_bytes_a_second_ends_once_the_window_is_full",
             [](auto t) -> std::uint64_t { return 300 * Seconds(t); }, 30s},
        // Each burst lifts a five-second moving average above 1 KiB/s, so
        // libcurl's own check never fired; the 30-second average is 400 B/s.
        Pace{"bursts_every_fourteen_seconds_below_the_average_end",
             [](auto t) -> std::uint64_t { return 5600 * (Seconds(t) / 14 + 1); }, 30s},
        Pace{"fast_start_then_trickle_ends_when_the_start_leaves_the_window",
             [](auto t) -> std::uint64_t {
               return t < 5s ? 1'000'000 * Seconds(t) : 5'000'000 + 500 * (Seconds(t) - 5);
             },
             35s},
        // libcurl counts each answer of a followed redirect from zero.
        Pace{"count_starting_again_after_a_redirect_is_no_stall",
             [](auto t) -> std::uint64_t {
               return t < 20s ? 4096 * Seconds(t) : 4096 * (Seconds(t) - 20);
             },
             std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
