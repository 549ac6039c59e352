#pragma once

#include "PublishedPackage.h"
#include "core/TermsAccepted.h"
#include "support/Form1Fixture.h"

namespace pelk::test {

// A real Form1 on a temporary AutoCAD folder, online with an update server
// on 127.0.0.1, the terms not yet accepted.
class UpdateWindowFixture : public Form1Fixture {
 protected:
  UpdateWindowFixture() {
    addresses.repo = update.repo();
    addresses.probe = update.probe();
    TermsAccepted = kFalse;
  }

  UpdateServer update;
};

}  // namespace pelk::test
