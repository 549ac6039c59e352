#pragma once

#include <cstdint>
#include <string>

#include "core/MainWindowPort.h"
#include "core/SupportLog.h"
#include "platform/Flag.h"
#include "platform/Services.h"

namespace pelk {

// The addresses compiled into the launcher, and the key its packages are
// signed with.
struct Addresses {
  std::string repo;     // {Repo}: update host + "/vault/repository/Pelk"
  std::string probe;    // the connectivity probe, "http://" + host + "/"
  std::string website;  // the maker's website, ending in "/"
  std::string updateKey;  // minisign public key line; empty: packages are not authenticated
};

// Form1's run state. All of it starts at 0 and is never saved.
struct Form1State {
  Flag InternetOk = kFalse;
  Flag AcadFound = kFalse;
  std::int32_t InstalledRevision = 0;
  std::int32_t ServerRevision = 0;
  // The user asked to stop the update under way: set by the window while
  // it offers Cancel (MainWindowPort::ShowCancel), read by the handler.
  bool UpdateCancelled = false;
};

// Everything a handler of the main window works with.
struct LauncherContext {
  std::string app;  // {App}, without a trailing separator
  Addresses addresses;
  Form1State state;
  MainWindowPort& window;
  Services& sys;
  SupportLog* log = nullptr;  // where status lines go besides the window; none when null
};

}  // namespace pelk
