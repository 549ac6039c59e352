#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedLayout;
class QTimer;

namespace pelk {

class PageEngine;

// A web page inside a dialog, drawn by the platform's browser. Navigate
// starts loading and returns; loadFinished then tells once whether the page
// arrived. When the browser cannot be had, or the page has not arrived when
// the timer "PageTimeLimit" runs out, the view gives up on it: a notice
// (lblNotShown) naming the address stands in the page's place beside a
// button (cmdOpenInBrowser) that opens the address in the user's web
// browser, and the page counts as not loaded.
class PageView : public QWidget {
  Q_OBJECT

 public:
  explicit PageView(QWidget* parent = nullptr);
  ~PageView() override;

  // The notice's sentence, with %1 where the address goes.
  void SetNotice(const QString& sentence);

  void Navigate(const QUrl& url);
  // The address last navigated to.
  QUrl url() const { return url_; }

  // True while the notice stands in the page's place.
  bool GaveUp() const;

 signals:
  void loadFinished(bool ok);

 private:
  void Finished(bool ok);
  void GiveUp();
  void OpenInBrowser();

  PageEngine* engine_ = nullptr;  // none when the platform's browser cannot be had
  QString engineFailure_;
  QStackedLayout* stack_;
  QWidget* notice_;
  QLabel* lblNotShown_;
  QPushButton* cmdOpenInBrowser_;
  QTimer* timeLimit_;
  QString sentence_;
  QUrl url_;
  bool loading_ = false;
};

}  // namespace pelk
