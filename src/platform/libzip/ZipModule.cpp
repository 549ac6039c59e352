/*
 * Exported factory found by name; returns a new extractor the caller owns.
 */
#include "platform/libzip/StreamingZipExtractor.h"
#include "platform/libzip/ZipModule.h"

extern "C" __attribute__((visibility("default"))) pelk::ZipExtractor* pelk_create_zip_extractor() {
  return new pelk::StreamingZipExtractor();
}
