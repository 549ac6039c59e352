#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "core/MainWindowPort.h"

namespace pelk::test {

struct ShownProgress {
  std::uint64_t done = 0;
  std::uint64_t total = 0;
  ProgressUnit unit = ProgressUnit::Bytes;
  friend bool operator==(const ShownProgress&, const ShownProgress&) = default;
};

struct ShownLabel {
  std::string caption;
  Rgb colour;
  friend bool operator==(const ShownLabel&, const ShownLabel&) = default;
};

// The main window as the logic sees it, recording what it was asked to show.
class RecordingWindow : public MainWindowPort {
 public:
  void SetCaption(const std::string& text) override { caption = text; }
  void SetButtonEnabled(Button button, bool enabled) override { buttonEnabled[button] = enabled; }
  void RepaintButton(Button button) override { repaintedButtons.push_back(button); }
  void SetStatusLabel(StatusLabel label, const std::string& text, Rgb colour) override {
    labels[label].push_back({text, colour});
  }
  void InsertStatusLine(const std::string& line) override {
    statusLines.insert(statusLines.begin(), line);
    if (onStatusLine) onStatusLine(line);
  }
  void ShowProgress(std::uint64_t done, std::uint64_t total, ProgressUnit unit) override {
    progress.push_back({done, total, unit});
    if (onProgress) onProgress(progress.back());
  }
  void KeepAlive() override { ++keptAlive; }
  void HideProgress() override { ++progressHidden; }
  void ShowCancel(CancelButton state) override { cancelButton.push_back(state); }
  void Hide() override { hidden = true; }
  void Unload() override { unloaded = true; }
  void SetTermsCaption(const std::string& text) override { termsCaption = text; }
  void NavigateTerms(const std::string& url) override { termsUrl = url; }
  void ShowTermsModal() override { ++termsShown; }
  void SetViewerCaption(const std::string& text) override { viewerCaption = text; }
  void NavigateViewer(const std::string& url) override { viewerUrl = url; }
  void ShowViewer(bool modal) override { viewerShows.push_back(modal); }

  // The status list's messages, top first, without their "hh:mm:ss - " stamps.
  std::vector<std::string> StatusMessages() const;

  // What the user does when the window shows a line or a progress.
  std::function<void(const std::string& line)> onStatusLine;
  std::function<void(const ShownProgress&)> onProgress;

  std::string caption;
  std::map<Button, bool> buttonEnabled;
  std::vector<Button> repaintedButtons;
  std::map<StatusLabel, std::vector<ShownLabel>> labels;  // every caption set, in order
  std::vector<std::string> statusLines;                   // top first, as the list shows them
  std::vector<ShownProgress> progress;                    // every progress shown, in order
  int keptAlive = 0;
  int progressHidden = 0;
  std::vector<CancelButton> cancelButton;  // every state shown, in order
  bool hidden = false;
  bool unloaded = false;
  std::string termsCaption;
  std::string termsUrl;
  int termsShown = 0;
  std::string viewerCaption;
  std::string viewerUrl;
  std::vector<bool> viewerShows;  // modal or not, per showing
};

void PrintTo(const ShownLabel& label, std::ostream* out);

}  // namespace pelk::test
