#pragma once

#include <functional>
#include <string>

#include "core/LauncherContext.h"
#include "platform/Flag.h"

namespace pelk {

// Deletes the revision file first, then removes what the installed file
// list names, logging each folder that was kept because it holds what the
// add-on did not install, then runs afterList, then deletes the loader copy
// in Support; logs each step. Without a file list it
// logs that the list is missing and touches nothing. Returns False only when
// the list was there and not worked through completely. File failures other
// than the list's own throw.
// Logs that the folder line folder of a file list was kept because the
// folder holds what the add-on did not install.
void LogKeptFolder(LauncherContext& ctx, const std::string& folder);

Flag RemoveListedFiles(LauncherContext& ctx, const std::function<void()>& afterList);

}  // namespace pelk
