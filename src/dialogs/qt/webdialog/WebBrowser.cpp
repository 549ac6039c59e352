/*
 * Builds the documentation viewer from its designer form and hands addresses to its page view.
 */
#include "dialogs/qt/webdialog/WebBrowser.h"

#include <QUrl>

#include "dialogs/qt/webdialog/FixedDialog.h"
#include "platform/qt/PageView.h"
#include "ui_WebBrowser.h"

namespace pelk {

WebBrowser::WebBrowser(QWidget* owner) : QDialog(owner), ui_(std::make_unique<Ui::WebBrowser>()) {
  ui_->setupUi(this);
  MakeFixedDialog(*this);
}

WebBrowser::~WebBrowser() = default;

// Loading and its failures are left to the page view WebBrowser1.
void WebBrowser::Navigate(const QUrl& url) { ui_->WebBrowser1->Navigate(url); }

}  // namespace pelk
