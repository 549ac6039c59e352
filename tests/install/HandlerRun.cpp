#include "HandlerRun.h"

namespace pelk::test {

HandlerRun::HandlerRun(const std::string& app, const Addresses& addresses, FileSystem& files)
    : services{files,          sys.services.http,  sys.services.zip,   sys.services.processes,
               sys.services.programs, sys.services.boxes, sys.services.clock, sys.services.pause,
               sys.services.signatures},
      ctx{app, addresses, {}, window, services} {
  ctx.state.AcadFound = kTrue;
}

}  // namespace pelk::test
