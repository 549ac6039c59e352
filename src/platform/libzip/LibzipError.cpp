/*
 * Builds the open-failure error from a libzip error code, using a temporary zip_error_t to get
 * libzip's text and releasing it afterwards.
 */
#include "platform/libzip/LibzipError.h"

#include "platform/ErrorNumbers.h"

namespace pelk {

RuntimeError ArchiveOpenError(const std::string& archivePath, int zipErrorCode) {
  zip_error_t error;
  zip_error_init_with_code(&error, zipErrorCode);
  std::string description = "Open archive '" + archivePath + "': " + zip_error_strerror(&error);
  zip_error_fini(&error);
  return RuntimeError(err::kObjectNotSet, std::move(description));
}

}  // namespace pelk
