#include "support/TestServices.h"

namespace pelk::test {

TestServices::TestServices()
    : services{FileSystem::Default(), HttpClient::Default(), ZipExtractor::Default(),
               ProcessTable::Default(), ProgramStarter::Default(), boxes,
               Clock::Default(), pause, SignatureCrypto::Default()} {}

}  // namespace pelk::test
