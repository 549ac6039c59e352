/*
 * Exports the factory named in HttpModule.h; the caller owns the returned client.
 */
#include "platform/curl/CurlHttpClient.h"
#include "platform/curl/HttpModule.h"

extern "C" __attribute__((visibility("default"))) pelk::HttpClient* pelk_create_http_client() {
  return new pelk::CurlHttpClient();
}
