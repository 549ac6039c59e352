#include "platform/CallerConsole.h"

namespace pelk {

void UseCallerConsole() {}

}  // namespace pelk
