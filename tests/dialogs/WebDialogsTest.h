#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "dialogs/WebDialogs.h"

namespace pelk::test {

// The child of root named name, of type T. Adds a test failure naming the
// widget when there is none, and returns nullptr.
template <typename T = QWidget>
T* Named(const QObject* root, const char* name) {
  T* found = root == nullptr ? nullptr : root->findChild<T*>(QString::fromLatin1(name));
  if (found == nullptr) ADD_FAILURE() << "no " << T::staticMetaObject.className() << " named " << name;
  return found;
}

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
  QTimer::singleShot(0, qApp, [action] {
    action();
    CloseModalWidgets();
  });
}

// A shown main window of the launcher's size with its web dialogs, which
// load the real dialogs module from the tests' folder.
class WebDialogsTest : public ::testing::Test {
 protected:
  WebDialogsTest() {
    owner.setGeometry(160, 160, 544, 280);
    owner.show();
  }
  void TearDown() override { CloseModalWidgets(); }

  QWidget owner;
  std::unique_ptr<WebDialogs> dialogs = CreateWebDialogs(&owner);
};

}  // namespace pelk::test
