#pragma once

#include "platform/ZipExtractor.h"

// The one entry point of the module that holds the ZIP extractor. In a
// module, it and its zlib are loaded when the first package is read instead
// of at every start.
namespace pelk::zip_module {

// Returns an extractor, owned by the caller.
using Factory = ZipExtractor* (*)();

inline constexpr char kFactoryName[] = "pelk_create_zip_extractor";

}  // namespace pelk::zip_module
