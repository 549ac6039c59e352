#include <QVBoxLayout>
#include <QWebEngineView>

#include "platform/qt/PageEngine.h"

namespace pelk {
namespace {

class WebEnginePage final : public PageEngine {
 public:
  explicit WebEnginePage(QWidget* view) : PageEngine(view), web_(new QWebEngineView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(web_);
    // The engine reports an error status (404, 500) as a failed load, as it
    // does a server that cannot be reached.
    connect(web_, &QWebEngineView::loadFinished, this, &PageEngine::loadFinished);
  }

  void Navigate(const QUrl& url) override { web_->setUrl(url); }

 private:
  QWebEngineView* web_;
};

}  // namespace

PageEngine* PageEngine::Create(QWidget* view) { return new WebEnginePage(view); }

// The engine fails pages by itself; the limit only ends the wait for a
// server that accepts the request and never answers. The engine's first
// page starts its helper processes, which takes seconds on a busy machine.
int PageEngine::TimeLimitMs() { return 90000; }

}  // namespace pelk
