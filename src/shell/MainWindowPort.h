#pragma once

#include <cstdint>
#include <string>

namespace pelk {

enum class Button { Help, Info, Check, Uninstall, Run };
enum class StatusLabel { Net, Server };

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr Rgb kPureGreen{0, 255, 0};
inline constexpr Rgb kPureRed{255, 0, 0};

// What the launcher's logic asks of the main window and the dialogs it owns.
// Form1 implements it; the logic never sees a widget.
class MainWindowPort {
 public:
  virtual ~MainWindowPort() = default;

  virtual void SetCaption(const std::string& caption) = 0;  // and repaints
  virtual void SetButtonEnabled(Button button, bool enabled) = 0;
  virtual void RepaintButton(Button button) = 0;
  // Sets caption and text colour and repaints the label at once.
  virtual void SetStatusLabel(StatusLabel label, const std::string& caption, Rgb colour) = 0;
  // Inserts line at the top of the status list and repaints the list at once.
  virtual void InsertStatusLine(const std::string& line) = 0;
  virtual void Hide() = 0;
  // Closes the main window for good; the program ends once the current
  // handler has returned.
  virtual void Unload() = 0;

  // The terms dialog. Setting its caption creates it when it does not exist
  // (its countdown starts then); Navigate starts loading the address and
  // returns; ShowTermsModal returns when a button hid the dialog or its close
  // box closed it. The answer is in TermsAccepted.
  virtual void SetTermsCaption(const std::string& caption) = 0;
  virtual void NavigateTerms(const std::string& url) = 0;
  virtual void ShowTermsModal() = 0;

  // The documentation viewer, created when it does not exist.
  virtual void SetViewerCaption(const std::string& caption) = 0;
  virtual void NavigateViewer(const std::string& url) = 0;
  // Modal: returns when the user has closed the viewer. Modeless: at once.
  virtual void ShowViewer(bool modal) = 0;
};

}  // namespace pelk
