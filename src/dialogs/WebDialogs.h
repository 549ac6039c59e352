#pragma once

#include <memory>
#include <string>

class QString;
class QWidget;

namespace pelk {

// The terms dialog and the documentation viewer of one main window. The web
// engine is loaded when a dialog is first created, never before.
class WebDialogs {
 public:
  virtual ~WebDialogs() = default;

  // Creates the terms dialog (and starts its countdown) when it does not
  // exist, then sets its caption.
  virtual void SetTermsCaption(const std::string& caption) = 0;
  virtual void NavigateTerms(const std::string& url) = 0;
  // Returns when a button hid the dialog or its close box destroyed it.
  virtual void ShowTermsModal() = 0;

  // Creates the viewer when it does not exist, then sets its caption.
  virtual void SetViewerCaption(const std::string& caption) = 0;
  virtual void NavigateViewer(const std::string& url) = 0;
  // Modal: returns when the user has closed the viewer; modeless: at once.
  virtual void ShowViewer(bool modal) = 0;
};

// The dialogs of the main window owner, centred over it. Cheap: creates no
// window and loads no web engine. The first call of any method loads the
// dialogs module from the application's folder; when that fails, the call
// throws RuntimeError kCannotCreateObject naming the module's path, and the
// next call tries again.
std::unique_ptr<WebDialogs> CreateWebDialogs(QWidget* owner);

// The same, with the module looked for in moduleFolder.
std::unique_ptr<WebDialogs> CreateWebDialogs(QWidget* owner, const QString& moduleFolder);

}  // namespace pelk
