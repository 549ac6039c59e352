#pragma once

#include <cstdint>
#include <string>

#include "core/DialogPort.h"

namespace pelk {

enum class Button { Help, Info, Check, Uninstall, Run };
enum class StatusLabel { Net, Server };
enum class ProgressUnit { Bytes, Entries };
enum class CancelButton { Hidden, Enabled, Disabled };

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr Rgb kPureGreen{0, 255, 0};
inline constexpr Rgb kPureRed{255, 0, 0};

// What the launcher's logic asks of the main window and of the dialogs it
// owns. Form1 implements it; the logic never sees a widget.
class MainWindowPort : public DialogPort {
 public:
  virtual void SetCaption(const std::string& caption) = 0;  // and repaints
  virtual void SetButtonEnabled(Button button, bool enabled) = 0;
  virtual void RepaintButton(Button button) = 0;
  // Sets caption and text colour and repaints the label at once.
  virtual void SetStatusLabel(StatusLabel label, const std::string& caption, Rgb colour) = 0;
  // Inserts line at the top of the status list and shows it at once.
  virtual void InsertStatusLine(const std::string& line) = 0;
  // Long steps call these often. The window stays painted meanwhile, and the
  // user's clicks and keys are dropped, never acted on afterwards: nothing
  // else can start while a step runs.
  // Shows how far the step is in the progress bar under the status list;
  // total is 0 when it is not known.
  virtual void ShowProgress(std::uint64_t done, std::uint64_t total, ProgressUnit unit) = 0;
  // For a step without a measure.
  virtual void KeepAlive() = 0;
  // The step is over: the progress bar goes.
  virtual void HideProgress() = 0;
  // The Cancel button beside the progress bar. While it is Enabled, its
  // click, the Esc key and closing the window (once the user has agreed)
  // pass the long steps' input block and set Form1State::UpdateCancelled;
  // closing the window that way closes it once the handler has returned.
  // Disabled shows that the work can no longer be stopped.
  virtual void ShowCancel(CancelButton state) = 0;
  virtual void Hide() = 0;
  // Closes the main window for good; the program ends once the current
  // handler has returned.
  virtual void Unload() = 0;
};

}  // namespace pelk
