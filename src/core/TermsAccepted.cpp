#include "core/TermsAccepted.h"

namespace pelk {

Flag TermsAccepted = kFalse;

}  // namespace pelk
