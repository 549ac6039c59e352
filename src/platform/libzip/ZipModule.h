#pragma once

#include "platform/ZipExtractor.h"

// The one entry point of the module that holds the libzip extractor. libzip
// brings libcrypto with it; in a module it is loaded when the first package
// is unpacked instead of at every start.
namespace pelk::zip_module {

// Returns an extractor, owned by the caller.
using Factory = ZipExtractor* (*)();

inline constexpr char kFactoryName[] = "pelk_create_zip_extractor";

}  // namespace pelk::zip_module
