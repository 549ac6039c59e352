#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pelk {

// What a bounded read brought back from the server.
struct HttpReply {
  // The HTTP status of the final answer, after redirects; 0 when no whole
  // answer arrived (unreachable, cut short, timed out).
  long status = 0;
  // The first bytes of its body; empty for a status of 400 or more, whose
  // error page is not read.
  std::string body;
};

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

  // The same bounded read for a resource that must be there: says which
  // status the server answered, so that a missing resource (404) is told
  // from one that came with unexpected content.
  virtual HttpReply ReadReply(const std::string& url, std::size_t maxBytes) = 0;

  // Stores the complete resource at url in the file localPath. Returns 0 on
  // success and a non-zero download code otherwise (see DownloadCodes.h);
  // after a failure no partial file is left at localPath.
  virtual std::int32_t DownloadToFile(const std::string& url, const std::string& localPath) = 0;
};

}  // namespace pelk
