#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/qt/QtMessageBoxes.h"

namespace pelk {
namespace {

// What the box showed, read once it was up.
struct SeenBox {
  QString title;
  QString text;
};

void AnswerNextBox(QMessageBox::StandardButton answer, SeenBox& seen) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, answer, &seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen = {box->windowTitle(), box->text()};
    box->button(answer)->click();
    poll->deleteLater();
  });
  poll->start(10);
}

// The platform layer hands its paths over in UTF-8, whatever the system's
// code page is, and a box shows them as they are written.
TEST(QtMessageBoxes, ShowsUtf8TextAndTitleAndReturnsTheAnswer) {
  const std::string text = "acad.exe not found in C:\\AutoCAD \xc3\x9c";  // "AutoCAD Ü"
  const std::string title = "Pelk Launcher \xc3\x9c";
  SeenBox seen;
  AnswerNextBox(QMessageBox::No, seen);

  EXPECT_EQ(QtMessageBoxes().Show(text, box::kYesNo | box::kExclamation, title), box::kNo);

  EXPECT_EQ(seen.title, QString::fromUtf8(title));
  EXPECT_EQ(seen.text, QString::fromUtf8(text));
}

}  // namespace
}  // namespace pelk
