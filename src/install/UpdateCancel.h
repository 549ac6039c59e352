#pragma once

#include "core/LauncherContext.h"
#include "platform/HttpClient.h"

namespace pelk {

// Offers the user Cancel from the download of the package until the
// installation begins to change: clears an earlier wish and shows the
// button enabled while it lives, and hides it when it goes, also when the
// handler ends in a failure.
class UpdateCancelOffer {
 public:
  explicit UpdateCancelOffer(LauncherContext& ctx);
  ~UpdateCancelOffer();
  UpdateCancelOffer(const UpdateCancelOffer&) = delete;
  UpdateCancelOffer& operator=(const UpdateCancelOffer&) = delete;

  // From here on the work finishes, or rolls back, by itself: the button
  // stays, disabled.
  void Withdraw();

 private:
  LauncherContext& ctx_;
};

// Stops the download of the package once the user has cancelled.
class UpdateCancelListener : public DownloadListener {
 public:
  explicit UpdateCancelListener(const Form1State& state) : state_(state) {}
  void OnBody(std::string_view) override {}
  void OnProgress(std::uint64_t, std::uint64_t) override {}
  bool StopWanted() override { return state_.UpdateCancelled; }

 private:
  const Form1State& state_;
};

// When the user has cancelled: deletes the downloaded package if it is
// there, logs "Update cancelled.", makes the buttons usable as they were
// before the click, and returns true. Otherwise returns false and does
// nothing. Throws RuntimeError when the package cannot be deleted.
bool EndedByCancel(LauncherContext& ctx);

}  // namespace pelk
