#pragma once

#include <QDialog>
#include <memory>

class QUrl;
namespace Ui {
class WebBrowser;
}

namespace pelk {

// The documentation viewer: a web page filling a fixed dialog. It keeps no
// state and has no handlers of its own.
class WebBrowser : public QDialog {
  Q_OBJECT

 public:
  explicit WebBrowser(QWidget* owner);
  ~WebBrowser() override;

  // Starts loading url and returns. A page that fails to load shows the
  // browser's own error page; one the browser cannot show at all, a notice
  // with its address and a button for the user's browser.
  void Navigate(const QUrl& url);

 private:
  std::unique_ptr<Ui::WebBrowser> ui_;
};

}  // namespace pelk
