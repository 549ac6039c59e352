#pragma once

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "shell/qt/Form1.h"
#include "support/TempDir.h"
#include "support/TestServices.h"

namespace pelk::test {

// The window's status lines, newest first, without their time stamps; fails
// the test for a line without one.
QStringList StatusMessagesOf(Form1& form);
// Closes a modal box or dialog a failed test left open.
void CloseLeftoverModals();

// A real Form1 on a temporary AutoCAD folder, with scripted message boxes.
// Its web page dialogs run through dialogChannels; by default through the
// launcher's own, the dialog program in the AutoCAD folder.
class Form1Fixture : public ::testing::Test {
 protected:
  explicit Form1Fixture(DialogChannelFactory dialogChannels = {});
  ~Form1Fixture() override;

  // Creates the window and runs its load handler.
  Form1& Load();
  // The status lines, newest first, without their time stamps.
  QStringList StatusMessages() const;
  bool Enabled(const char* button) const;
  QString Text(const char* widget) const;
  // Clicks the widget with this objectName with the left mouse button.
  void Click(const char* widget);
  // The status lines written since the load handler's one, newest first.
  QStringList MessagesSinceLoad() const;

  TempDir dir;
  // The AutoCAD folder the window starts in: dir itself unless a test
  // points it elsewhere before Load.
  std::string app = dir.path();
  TestServices sys;
  Addresses addresses;
  std::unique_ptr<Form1> form;

 private:
  DialogChannelFactory dialogChannels_;
};

}  // namespace pelk::test
