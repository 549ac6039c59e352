#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pelk {

// HTTP reads of the update server and the connectivity probe. Neither call
// throws: failures show in the result.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  static HttpClient& Default();

  // Returns the first bytes of the body at url, at most maxBytes of them and
  // fewer only when the body is shorter; the rest of the body is not fetched.
  // The HTTP status is not looked at: an error page is read like any body.
  // Returns the empty text when the address cannot be read at all, or the
  // transfer fails before the bytes have arrived (cut short, timed out).
  virtual std::string ReadFirstBytes(const std::string& url, std::size_t maxBytes) = 0;

  // Stores the complete resource at url in the file localPath. Returns 0 on
  // success and a non-zero download code otherwise (see DownloadCodes.h);
  // after a failure no partial file is left at localPath.
  virtual std::int32_t DownloadToFile(const std::string& url, const std::string& localPath) = 0;
};

}  // namespace pelk
