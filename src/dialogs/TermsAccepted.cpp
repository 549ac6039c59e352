#include "dialogs/TermsAccepted.h"

namespace pelk {

Flag TermsAccepted = kFalse;

}  // namespace pelk
