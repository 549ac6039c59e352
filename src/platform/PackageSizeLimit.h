#pragma once

#include <cstdint>

#include "BuildSettings.h"

namespace pelk {

// The largest package the launcher downloads; a build setting.
inline constexpr std::uint64_t kMaxPackageBytes = PELK_MAX_PACKAGE_BYTES;

}  // namespace pelk
