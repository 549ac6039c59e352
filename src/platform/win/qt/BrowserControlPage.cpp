#include <QResizeEvent>
#include <QUrl>

#include "platform/qt/PageEngine.h"
#include "platform/win/BrowserControl.h"

namespace pelk {
namespace {

// The system's WebBrowser control in a native child window of the view.
class BrowserControlPage final : public PageEngine {
 public:
  explicit BrowserControlPage(QWidget* view) : PageEngine(view) {
    setAttribute(Qt::WA_NativeWindow);
    // The control draws the whole area; Qt must not paint over it.
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    control_ = BrowserControl::Create(reinterpret_cast<HWND>(winId()), Area());
    control_->OnPageChange([this](BrowserPage page) {
      if (page == BrowserPage::kLoaded || page == BrowserPage::kFailed) emit loadFinished(page == BrowserPage::kLoaded);
    });
  }

  void Navigate(const QUrl& url) override { control_->Navigate(url.toString(QUrl::FullyEncoded).toStdString()); }

  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  void resizeEvent(QResizeEvent*) override { control_->Place(Area()); }

 private:
  // The control counts in the window's device pixels.
  RECT Area() const {
    const qreal scale = devicePixelRatioF();
    return RECT{0, 0, static_cast<LONG>(width() * scale), static_cast<LONG>(height() * scale)};
  }

  std::unique_ptr<BrowserControl> control_;
};

}  // namespace

PageEngine* PageEngine::Create(QWidget* view) { return new BrowserControlPage(view); }

// The control fails pages itself when the server answers or cannot be
// reached; the limit ends the wait for a page that never completes (a
// silent server, or a system whose control draws no pages at all).
int PageEngine::TimeLimitMs() { return 20000; }

}  // namespace pelk
