#pragma once

namespace pelk {

// True when the launcher runs with the system administrator's rights (root),
// under which some components refuse their usual protections.
bool RunsAsSuperuser();

}  // namespace pelk
