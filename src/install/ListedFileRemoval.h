#pragma once

#include <functional>

#include "core/LauncherContext.h"
#include "platform/Flag.h"

namespace pelk {

// Removes what the installed file list names, then runs afterList, then
// deletes the loader copy in Support; logs each step. Without a file list it
// logs that the list is missing and touches nothing. Returns False only when
// the list was there and not worked through completely. File failures other
// than the list's own throw.
Flag RemoveListedFiles(LauncherContext& ctx, const std::function<void()>& afterList);

}  // namespace pelk
