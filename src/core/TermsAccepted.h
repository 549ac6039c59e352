#pragma once

#include "platform/Flag.h"

namespace pelk {

// The terms dialog's answer: set to True by "I agree to the terms", to False
// by "No thank you", left alone by the close box. False at program start.
extern Flag TermsAccepted;

}  // namespace pelk
