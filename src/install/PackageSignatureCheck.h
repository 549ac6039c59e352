#pragma once

#include "core/LauncherContext.h"

namespace pelk {

// The first check of a downloaded package, before anything else opens it.
// With an update key built in (ctx.addresses.updateKey), fetches
// {Repo}/Pelk.zip.minisig (at most 4 KiB) and checks {App}\Pelk.zip against
// it, logging the publisher's trusted comment. When the signature is
// missing, malformed, made by another key or does not match the package:
// deletes Pelk.zip, shows one box saying so (titled like every refused
// package), enables Execute AutoCAD again when AutoCAD was found, and returns
// false; the installation has not been touched.
// Without a key returns true at once: the package goes on unchecked.
// Throws RuntimeError only when Pelk.zip itself cannot be read or deleted.
bool PackageSignatureAccepted(LauncherContext& ctx);

}  // namespace pelk
