#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/win/BrowserSite.h"

struct IConnectionPoint;
struct IOleObject;
struct IWebBrowser2;

namespace pelk {

// The system's WebBrowser control, embedded in a window of ours. It lives on
// the thread that created it, whose message loop must run for the control
// to load or draw anything.
class BrowserControl {
 public:
  // Creates the control as a child of parent, filling area (in parent's
  // client coordinates), and shows it. Throws RuntimeError
  // kCannotCreateObject naming the control and the system's reason when
  // parent is no window, the thread cannot host OLE controls, or the control
  // cannot be created or placed.
  static std::unique_ptr<BrowserControl> Create(HWND parent, const RECT& area);
  ~BrowserControl();
  BrowserControl(const BrowserControl&) = delete;
  BrowserControl& operator=(const BrowserControl&) = delete;

  // Moves the control to area.
  void Place(const RECT& area);

  // Starts loading url (UTF-8) and returns; the page is loading from now
  // until the control reports it loaded or failed. A navigation the control
  // refuses to start fails at once.
  void Navigate(const std::string& url);

  BrowserPage page() const { return site_->page(); }
  // Called on every change of page, on this control's thread.
  void OnPageChange(std::function<void(BrowserPage)> changed) { site_->OnPageChange(std::move(changed)); }

 private:
  BrowserControl() = default;
  void Embed(HWND parent, const RECT& area);
  void ListenToEvents();

  bool oleStarted_ = false;
  BrowserSite* site_ = nullptr;
  IOleObject* object_ = nullptr;
  IWebBrowser2* browser_ = nullptr;
  IConnectionPoint* events_ = nullptr;
  DWORD eventsCookie_ = 0;
};

}  // namespace pelk
