#pragma once

#include "core/Layout.h"
#include "core/LauncherContext.h"
#include "support/RecordingWindow.h"
#include "support/TempDir.h"
#include "support/TestServices.h"

namespace pelk::test {

// What the main window's handlers work with at start, without the window: a
// temporary AutoCAD folder, the machine's services with scripted message
// boxes, and a window that records what it is asked to show. The addresses
// are the window tests' own; nothing listens on port 9 of the loopback
// interface.
struct WindowlessRun {
  TempDir app;
  TestServices sys;
  RecordingWindow window;
  LauncherContext ctx{app.path(),
                      {layout::RepoFromHost("http://127.0.0.1:9"), "http://127.0.0.1:9/",
                       "http://127.0.0.1:9/website/", ""},
                      {},
                      window,
                      sys.services};
};

}  // namespace pelk::test
