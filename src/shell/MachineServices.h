#pragma once

#include "platform/Services.h"

namespace pelk {

// The machine's own services, with the message boxes and the pause of the
// front end that runs the launcher.
Services MachineServices(MessageBoxes& boxes, Pause& pause);

}  // namespace pelk
