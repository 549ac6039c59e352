#pragma once

#include "support/ScriptedMessageBoxes.h"

namespace pelk::test {

// The warning both workflows show while AutoCAD runs.
inline const ShownBox kAcadRunningBox{"AutoCAD is still running.\n\nPlease close AutoCAD before you continue.",
                                      16, "Unable to Continue"};

}  // namespace pelk::test
