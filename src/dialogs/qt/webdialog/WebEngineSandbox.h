#pragma once

namespace pelk {

// The engine's sandbox cannot start for root, and the engine then refuses
// to run at all: for root only, turns the sandbox off, unless the
// environment already says what to do. Call before the engine starts.
void AllowWebEngineForSuperuser();

}  // namespace pelk
