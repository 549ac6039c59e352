#include <windows.h>
#include <shlobj.h>

#include "platform/UserRights.h"

namespace pelk {

// An administrator's elevated process; under User Account Control the same
// user without elevation is not one.
bool RunsAsSuperuser() { return ::IsUserAnAdmin() != FALSE; }

}  // namespace pelk
