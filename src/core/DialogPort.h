#pragma once

#include <string>

namespace pelk {

// The terms dialog and the documentation viewer, as the logic drives them.
class DialogPort {
 public:
  virtual ~DialogPort() = default;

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
