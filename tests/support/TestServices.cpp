/*
 * Builds the services from the machine's defaults, except message boxes and pauses, which refer to
 * this object's own members; WithFiles copies every other member unchanged.
 */
#include "support/TestServices.h"

namespace pelk::test {

TestServices::TestServices()
    : services{FileSystem::Default(), HttpClient::Default(), ZipExtractor::Default(),
               ProcessTable::Default(), ProgramStarter::Default(), boxes,
               Clock::Default(), pause, SignatureCrypto::Default()} {}

Services TestServices::WithFiles(FileSystem& files) {
  return {files,          services.http,  services.zip,   services.processes, services.programs,
          services.boxes, services.clock, services.pause, services.signatures};
}

}  // namespace pelk::test
