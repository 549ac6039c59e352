/*
 * Reports whether the effective user id is 0, the superuser.
 */
#include <unistd.h>

#include "platform/UserRights.h"

namespace pelk {

bool RunsAsSuperuser() { return ::geteuid() == 0; }

}  // namespace pelk
