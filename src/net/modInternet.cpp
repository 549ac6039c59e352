/*
 * Fills a blank text of a given length with the first bytes read from a URL.
 */
#include "net/modInternet.h"

#include <algorithm>
#include <cmath>

namespace pelk::modInternet {

std::string FetchUrlText(HttpClient& http, const std::string& url, std::int32_t bufferLength,
                         Flag trimRight) {
  if (bufferLength <= 0) return {};
  std::string text(static_cast<std::size_t>(bufferLength), ' ');
  // Rounded to the nearest: a length of 12 reads round(2.4) = 2 bytes, and 13 reads 3.
  const auto readSize = static_cast<std::size_t>(std::lround(bufferLength / 5.0));
  const std::string read = http.ReadFirstBytes(url, readSize);
  text.replace(0, std::min(read.size(), readSize), read);
  // An all-blank text has no non-blank, so npos + 1 wraps to 0 and the whole text goes.
  if (trimRight == kTrue) text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace pelk::modInternet
