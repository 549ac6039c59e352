#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "loopback/LoopbackHttpServer.h"
#include "loopback/StopSignal.h"

// The answers of LoopbackHttpServer's routes. Routes that wait end their
// connection once stop is raised.
namespace pelk::loopback::routes {

using SentCounter = std::shared_ptr<std::atomic<std::uint64_t>>;

Route Body(std::string body, int status, std::string contentType);
Route Stream(std::uint64_t totalBytes, const std::string& pattern, std::size_t pieceBytes, SentCounter sent,
             const StopSignal& stop);
Route Trickle(std::uint64_t totalBytes, std::uint64_t bytesPerSecond, SentCounter sent, const StopSignal& stop);
Route Paced(std::string body, std::uint64_t bytesPerSecond, bool announced, SentCounter sent,
            const StopSignal& stop);
Route HeadersThenStall(std::uint64_t announcedLength, const StopSignal& stop);
Route Silence(const StopSignal& stop);
Route CutOff(std::string sentPart, std::uint64_t announcedLength);
Route Redirect(std::string location, int status);
// Serves the file at folder / (the request's path less prefix).
Route Folder(std::string prefix, std::filesystem::path folder);
Route NotFound();

}  // namespace pelk::loopback::routes
