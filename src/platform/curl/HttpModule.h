#pragma once

#include "platform/HttpClient.h"

// The one entry point of the module that holds the libcurl client. libcurl
// brings some thirty libraries with it; in a module they are loaded when the
// launcher first goes online instead of at every start.
namespace pelk::http_module {

// Returns a client with the user-facing time-outs and the package size
// limit, owned by the caller.
using Factory = HttpClient* (*)();

inline constexpr char kFactoryName[] = "pelk_create_http_client";

}  // namespace pelk::http_module
