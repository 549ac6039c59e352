// The web dialogs module's side of WebDialogs: the real windows.

#include <QPointer>
#include <QString>
#include <QUrl>
#include <type_traits>
#include <utility>

#include "dialogs/Terms.h"
#include "dialogs/WebBrowser.h"
#include "dialogs/WebDialogsModule.h"

namespace pelk {
namespace {

QUrl ToUrl(const std::string& url) { return QUrl::fromUserInput(QString::fromStdString(url)); }

// Rejecting a dialog (close box, Esc) ends it for good: the next use builds
// a new one. dialog is cleared at once, so that a dialog that is only waiting
// for its deferred deletion is never used again.
template <typename Dialog, typename... Args>
Dialog& CreateWhenMissing(QPointer<Dialog>& dialog, Args&&... args) {
  if (!dialog) {
    dialog = new Dialog(std::forward<Args>(args)...);
    QObject::connect(dialog, &QDialog::rejected, dialog, [&dialog] {
      dialog->deleteLater();
      dialog = nullptr;
    });
  }
  return *dialog;
}

class ModuleWebDialogs final : public WebDialogs {
 public:
  ModuleWebDialogs(QWidget* owner, webdialogs_module::TermsAnswerSink answerTerms)
      : owner_(owner), answerTerms_(answerTerms) {}
  ~ModuleWebDialogs() override {
    delete terms_;
    delete viewer_;
  }

  void SetTermsCaption(const std::string& caption) override {
    TermsDialog().setWindowTitle(QString::fromStdString(caption));
  }
  void NavigateTerms(const std::string& url) override { TermsDialog().Navigate(ToUrl(url)); }
  void ShowTermsModal() override { TermsDialog().exec(); }

  void SetViewerCaption(const std::string& caption) override {
    Viewer().setWindowTitle(QString::fromStdString(caption));
  }
  void NavigateViewer(const std::string& url) override { Viewer().Navigate(ToUrl(url)); }
  void ShowViewer(bool modal) override {
    if (modal) {
      Viewer().exec();
    } else {
      Viewer().show();
    }
  }

 private:
  Terms& TermsDialog() { return CreateWhenMissing(terms_, owner_, answerTerms_); }
  WebBrowser& Viewer() { return CreateWhenMissing(viewer_, owner_); }

  QWidget* owner_;
  webdialogs_module::TermsAnswerSink answerTerms_;
  QPointer<Terms> terms_;
  QPointer<WebBrowser> viewer_;
};

}  // namespace
}  // namespace pelk

extern "C" Q_DECL_EXPORT pelk::WebDialogs* pelk_create_web_dialogs(
    QWidget* owner, pelk::webdialogs_module::TermsAnswerSink answerTerms) {
  return new pelk::ModuleWebDialogs(owner, answerTerms);
}

static_assert(std::is_same_v<decltype(&pelk_create_web_dialogs), pelk::webdialogs_module::Factory>);
