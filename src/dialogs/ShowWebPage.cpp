#include "dialogs/ShowWebPage.h"

namespace pelk::modInternet {

// Sets the viewer's caption, loads url into it and shows it, modal only when modal equals kTrue.
void ShowWebPage(MainWindowPort& window, const std::string& url, const std::string& caption, Flag modal) {
  const bool showModal = modal == kTrue;
  window.SetViewerCaption(caption);
  window.NavigateViewer(url);
  window.ShowViewer(showModal);
}

}  // namespace pelk::modInternet
