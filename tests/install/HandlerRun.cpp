/*
 * Builds the services and the launcher context over the recording window, then marks AutoCAD
 * found.
 */
#include "HandlerRun.h"

namespace pelk::test {

// Members are built in declaration order, so sys exists before services is taken from it, and
// window and services exist before ctx refers to them.
HandlerRun::HandlerRun(const std::string& app, const Addresses& addresses, FileSystem& files)
    : services{sys.WithFiles(files)},
      ctx{app, addresses, {}, window, services} {
  ctx.state.AcadFound = kTrue;
}

}  // namespace pelk::test
