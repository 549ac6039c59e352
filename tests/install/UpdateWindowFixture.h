#pragma once

#include "PublishedPackage.h"
#include "core/TermsAccepted.h"
#include "support/Form1Fixture.h"
#include "dialogs/qt/webdialog/InProcessChannel.h"

namespace pelk::test {

// A real Form1 on a temporary AutoCAD folder, online with an update server
// on 127.0.0.1, the terms not yet accepted; its web page dialogs are shown
// in the test's own process.
class UpdateWindowFixture : public Form1Fixture {
 protected:
  UpdateWindowFixture() : Form1Fixture(InProcessDialogChannels()) {
    addresses.repo = update.repo();
    addresses.probe = update.probe();
    TermsAccepted = kFalse;
  }

  UpdateServer update;
};

}  // namespace pelk::test
