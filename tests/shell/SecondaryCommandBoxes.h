#pragma once

#include "support/ScriptedMessageBoxes.h"

// The boxes of the main window's own commands, for the handler tests and the
// window tests alike; the website is the tests' own.
namespace pelk::test {

inline const ShownBox kAboutBox{
    "Pelk Launcher v1.01\n\n"
    "This automatic installer works only under Windows XP(SP3), Vista, Win7, Win8 and later "
    "Operating Systems.\n\n"
    "A manual installation bundle can be downloaded from the website:\n\nhttp://127.0.0.1:9/website/",
    64, "Pelk Launcher"};

inline const ShownBox kAutoCadAlreadyRunning{"AutoCAD is already running.", 0, "Execute AutoCAD"};

}  // namespace pelk::test
