/*
 * Bundles the default platform services with the caller's boxes and pause. Aggregate
 * initialisation means this order must follow the members of Services.
 */
#include "shell/MachineServices.h"

namespace pelk {

Services MachineServices(MessageBoxes& boxes, Pause& pause) {
  return Services{FileSystem::Default(),   HttpClient::Default(),     ZipExtractor::Default(),
                  ProcessTable::Default(), ProgramStarter::Default(), boxes,
                  Clock::Default(),        pause,                     SignatureCrypto::Default()};
}

}  // namespace pelk
