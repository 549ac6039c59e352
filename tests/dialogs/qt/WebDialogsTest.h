#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <exception>
#include <memory>

#include "dialogs/qt/WebDialogs.h"
#include "dialogs/qt/webdialog/InProcessChannel.h"
#include "support/TermsDialogDriver.h"
#include "support/WidgetLookup.h"

namespace pelk::test {

// Ends whatever modal window is still up, so that a failed test cannot leave
// a modal call waiting for ever.
inline void CloseModalWidgets() {
  while (QWidget* modal = QApplication::activeModalWidget()) {
    ADD_FAILURE() << "modal window " << modal->objectName().toStdString() << " left open";
    modal->close();
  }
}

// Runs action once the modal call that follows has shown its dialog; queue it
// before the call. The action must end the dialog.
template <typename Action>
void WhenModal(Action action) {
  // Polls: the handler that makes the modal call may let events through
  // before it, while it writes its status lines.
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
    if (QApplication::activeModalWidget() == nullptr) return;
    poll->stop();
    poll->deleteLater();
    // Nothing may cross the event loop, not even a failed widget lookup.
    try {
      action();
    } catch (const std::exception& error) {
      ADD_FAILURE() << "while the modal dialog was up: " << error.what();
    }
    CloseModalWidgets();
  });
  poll->start(5);
}

// The shown dialog window with this objectName; fails the test when none.
inline QWidget* ShownDialog(const char* name) {
  if (QWidget* window = VisibleWindow(name)) return window;
  ADD_FAILURE() << "no shown dialog named " << name;
  throw std::runtime_error(std::string("no shown dialog named ") + name);
}

// A shown main window of the launcher's size with its web dialogs, each
// showing run in this process.
class WebDialogsTest : public ::testing::Test {
 protected:
  WebDialogsTest() {
    owner.setGeometry(160, 160, 544, 280);
    owner.show();
  }
  void TearDown() override { CloseModalWidgets(); }

  QWidget owner;
  std::unique_ptr<WebDialogs> dialogs = CreateWebDialogs(&owner, InProcessDialogChannels());
};

}  // namespace pelk::test
