#pragma once

#include <QWidget>

class QUrl;

namespace pelk {

// The platform's browser inside a PageView, chosen when the program is
// built: Qt WebEngine, or the system's WebBrowser control on Windows.
class PageEngine : public QWidget {
  Q_OBJECT

 public:
  // Creates the browser as a child of view. Throws RuntimeError
  // kCannotCreateObject, naming what is missing, when it cannot be had.
  static PageEngine* Create(QWidget* view);
  // How long a page may take before the view gives up on it.
  static int TimeLimitMs();

  // Starts loading url and returns.
  virtual void Navigate(const QUrl& url) = 0;

 signals:
  // The page asked for has arrived (true) or failed to (false); pages that
  // follow from it (links, redirects within) may report again.
  void loadFinished(bool ok);

 protected:
  using QWidget::QWidget;
};

}  // namespace pelk
