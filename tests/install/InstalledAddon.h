#pragma once

#include <string>

#include "support/TempDir.h"

namespace pelk::test {

inline const std::string kLoadLine = "(load \"Pelk.lsp \")";

// Lays out an AutoCAD folder with an installed revision of the add-on: its
// files, a file list naming them all, the loader copy in Support and a
// start-up script holding the load line after the user's own lines.
void LayOutInstalledAddon(const TempDir& autocad, int revision, const std::string& userScriptLines = "");

}  // namespace pelk::test
