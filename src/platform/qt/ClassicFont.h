#pragma once

#include <QFont>

namespace pelk {

// The windows' designed font, "MS Sans Serif" 8.25 pt, where the system has
// it; elsewhere a family of about its width (Liberation Sans, Arial), or the
// system's standard family, at that size. Asking for a family the system
// lacks would make every text go through the font fallback search, which is
// slow at start-up.
QFont ClassicFont(bool bold = false);

}  // namespace pelk
