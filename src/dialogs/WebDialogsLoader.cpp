// The launcher's side of WebDialogs: loads the dialogs module, and with it
// the web engine, only when a dialog is first used, so that starting the
// launcher costs neither the engine's libraries nor its memory.

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QString>

#include "dialogs/TermsAccepted.h"
#include "dialogs/WebDialogs.h"
#include "dialogs/WebDialogsModule.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "platform/UserRights.h"

namespace pelk {
namespace {

void StoreTermsAnswer(Flag answer) { TermsAccepted = answer; }

// The engine's sandbox cannot start for root and the engine then refuses to
// run at all. It is read when the engine starts, so it is set before loading.
void AllowWebEngineForSuperuser() {
  if (RunsAsSuperuser() && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
}

// The module stays loaded for the rest of the run: the web engine cannot be
// unloaded safely.
webdialogs_module::Factory LoadFactory(const QString& modulePath) {
  AllowWebEngineForSuperuser();
  QLibrary module(modulePath);
  auto factory = reinterpret_cast<webdialogs_module::Factory>(module.resolve(webdialogs_module::kFactoryName));
  if (factory == nullptr) {
    throw RuntimeError(err::kCannotCreateObject, "Cannot load the web page dialogs module " +
                                                     modulePath.toStdString() + ": " +
                                                     module.errorString().toStdString());
  }
  return factory;
}

class LazyWebDialogs final : public WebDialogs {
 public:
  LazyWebDialogs(QWidget* owner, QString modulePath) : owner_(owner), modulePath_(std::move(modulePath)) {}

  void SetTermsCaption(const std::string& caption) override { Loaded().SetTermsCaption(caption); }
  void NavigateTerms(const std::string& url) override { Loaded().NavigateTerms(url); }
  void ShowTermsModal() override { Loaded().ShowTermsModal(); }
  void SetViewerCaption(const std::string& caption) override { Loaded().SetViewerCaption(caption); }
  void NavigateViewer(const std::string& url) override { Loaded().NavigateViewer(url); }
  void ShowViewer(bool modal) override { Loaded().ShowViewer(modal); }

 private:
  WebDialogs& Loaded() {
    if (!dialogs_) dialogs_.reset(LoadFactory(modulePath_)(owner_, &StoreTermsAnswer));
    return *dialogs_;
  }

  QWidget* owner_;
  QString modulePath_;
  std::unique_ptr<WebDialogs> dialogs_;
};

}  // namespace

std::unique_ptr<WebDialogs> CreateWebDialogs(QWidget* owner) {
  return CreateWebDialogs(owner, QCoreApplication::applicationDirPath());
}

std::unique_ptr<WebDialogs> CreateWebDialogs(QWidget* owner, const QString& moduleFolder) {
  return std::make_unique<LazyWebDialogs>(owner, QDir(moduleFolder).filePath(QStringLiteral(PELK_WEBDIALOGS_MODULE)));
}

}  // namespace pelk
