#pragma once

#include "core/LauncherContext.h"

namespace pelk {

// "Documendation": while InternetOk is False, probes the connectivity probe
// address (logging before and after) and stores the answer in InternetOk;
// offline, it shows the "PC Offline" box and returns. Then shows
// {Repo}/index.html in the documentation viewer, modal. Changes no button.
// A viewer that cannot be created is reported in a box; the launcher stays
// open.
void Command_Info_Click(LauncherContext& ctx);

}  // namespace pelk
