#pragma once

#include "core/LauncherContext.h"
#include "core/Layout.h"

namespace pelk::test {

// A launcher's addresses where nothing listens (port 9 of the loopback
// interface), so that any read fails at once.
inline Addresses UnreachableAddresses() {
  return {layout::RepoFromHost("http://127.0.0.1:9"), "http://127.0.0.1:9/", "http://127.0.0.1:9/website/", ""};
}

}  // namespace pelk::test
