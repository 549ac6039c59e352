// Stands in until the web dialogs module lands.
#include "dialogs/WebDialogs.h"

namespace pelk {
namespace {
class NoWebDialogs : public WebDialogs {
 public:
  void SetTermsCaption(const std::string&) override {}
  void NavigateTerms(const std::string&) override {}
  void ShowTermsModal() override {}
  void SetViewerCaption(const std::string&) override {}
  void NavigateViewer(const std::string&) override {}
  void ShowViewer(bool) override {}
};
}  // namespace
std::unique_ptr<WebDialogs> CreateWebDialogs(QWidget*) { return std::make_unique<NoWebDialogs>(); }
}  // namespace pelk
