// HttpClient::Default(): WinINet is part of every Windows, so the client is
// linked in rather than loaded from a module as libcurl is elsewhere.
#include "platform/win/WinInetHttpClient.h"

namespace pelk {

HttpClient& HttpClient::Default() {
  static WinInetHttpClient client;
  return client;
}

}  // namespace pelk
