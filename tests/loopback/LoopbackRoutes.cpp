/*
 * Builds the Route callables that LoopbackHttpServer answers with. Each route either sets a whole
 * body or installs a cpp-httplib content provider through SetBody, which calls a BodyWriter again
 * and again with the offset reached so far. The waiting routes hold the server's StopSignal by
 * reference, so that signal must outlive every route and every response in flight; once it is
 * raised, their writers return false and the connection ends. The streamed routes add each written
 * piece to the shared SentCounter only after the sink has taken it.
 */
#include "loopback/LoopbackRoutes.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <httplib.h>
#include <utility>
#include <vector>

namespace pelk::loopback::routes {
namespace {

using httplib::DataSink;
using httplib::Request;
using httplib::Response;

// Content type of every generated body; only Folder picks another, by file extension.
const std::string kOctets = "application/octet-stream";
const std::string kDigits = "0123456789";
// Each paced write first waits this long, which sets how often pieces go out and how soon a raised
// stop is seen.
constexpr std::chrono::milliseconds kTrickleStep{20};
// Folder reads and sends at most this many bytes per provider call.
constexpr std::size_t kFilePieceBytes = 256 * 1024;

// Writes body bytes from offset, at most left of them (kEndless: any number);
// false ends the connection.
using BodyWriter = std::function<bool(std::uint64_t offset, std::uint64_t left, DataSink& sink)>;

// An empty body is set directly. A kEndless body gets a provider without a length, which passes
// kEndless as left, so the writer's own min picks the piece size. Any other length gets a provider
// with that length.
void SetBody(Response& response, std::uint64_t totalBytes, BodyWriter write) {
  // cpp-httplib takes a provider of no length for one without end.
  if (totalBytes == 0) return response.set_content("", kOctets);
  if (totalBytes == kEndless) {
    response.set_content_provider(kOctets, [write = std::move(write)](std::size_t offset, DataSink& sink) {
      return write(offset, kEndless, sink);
    });
    return;
  }
  response.set_content_provider(totalBytes, kOctets,
                                [write = std::move(write)](std::size_t offset, std::size_t length, DataSink& sink) {
                                  return write(offset, length, sink);
                                });
}

// size bytes of pattern repeated without end, from offset on.
std::string Repeated(const std::string& pattern, std::uint64_t offset, std::size_t size) {
  // Example: Repeated("0123456789", 13, 4) takes the indexes 3 to 6 and gives "3456".
  std::string bytes;
  bytes.reserve(size);
  for (std::size_t i = 0; i < size; ++i) bytes += pattern[(offset + i) % pattern.size()];
  return bytes;
}

// Any ".." or backslash in the part after the prefix counts as leaving the folder, even inside a
// name such as "a..b".
bool ClimbsOut(const std::string& relative) {
  return relative.find("..") != std::string::npos || relative.find('\\') != std::string::npos;
}

std::string ContentTypeOf(const std::filesystem::path& file) {
  // Pages must arrive as pages, or a browser offers to save them.
  return file.extension() == ".html" ? "text/html; charset=utf-8" : kOctets;
}

void AnswerNotFound(Response& response) {
  response.status = 404;
  response.set_content("<html><body><h1>404 Not Found</h1></body></html>", "text/html");
}

}  // namespace

Route Body(std::string body, int status, std::string contentType) {
  return [body = std::move(body), status, contentType = std::move(contentType)](const Request&, Response& response) {
    response.status = status;
    response.set_content(body, contentType);
  };
}

// A piece may start at any offset % patternSize (up to patternSize - 1) and run for up to
// pieceBytes bytes. The buffer is at least pieceBytes + patternSize long, so every slice stays
// inside it. Example: pattern "abc" and pieceBytes 4 give "abcabcabc" (9 bytes). An offset of 5
// starts at index 2 and reads "cabc".
Route Stream(std::uint64_t totalBytes, const std::string& pattern, std::size_t pieceBytes, SentCounter sent,
             const StopSignal& stop) {
  // Whole repetitions of the pattern and one more, so that a piece can start
  // anywhere in the pattern.
  auto piece = std::make_shared<std::string>();
  while (piece->size() < pieceBytes + pattern.size()) *piece += pattern;
  return [totalBytes, piece, patternSize = pattern.size(), pieceBytes, sent, &stop](const Request&,
                                                                                     Response& response) {
    SetBody(response, totalBytes, [piece, patternSize, pieceBytes, sent, &stop](std::uint64_t offset,
                                                                                std::uint64_t left, DataSink& sink) {
      // Checked once per provider call, so a fast stream ends at the next piece after stop is
      // raised.
      if (stop.raised()) return false;
      const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(left, pieceBytes));
      if (!sink.write(piece->data() + offset % patternSize, size)) return false;
      *sent += size;
      return true;
    });
  };
}

namespace {

// Sends bytes from bytesAt(offset, size) at about bytesPerSecond, in small
// pieces, from the moment it is made.
BodyWriter PacedWriter(std::uint64_t bytesPerSecond, std::function<std::string(std::uint64_t, std::size_t)> bytesAt,
                       SentCounter sent, const StopSignal& stop) {
  // The clock starts when the route answers, so due grows from the response on, not from the first
  // write.
  const auto start = std::chrono::steady_clock::now();
  auto sentHere = std::make_shared<std::uint64_t>(0);
  return [start, bytesPerSecond, bytesAt = std::move(bytesAt), sent, sentHere, &stop](
             std::uint64_t offset, std::uint64_t left, DataSink& sink) {
    // WaitFor returns false when stop is raised during the 20 ms, and that false ends the
    // connection.
    if (!stop.WaitFor(kTrickleStep)) return false;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Example: at 200 bytes a second, 0.1 s after the start due is 20. With 0 sent so far, a
    // 20-byte piece goes out, capped by left.
    const auto due = static_cast<std::uint64_t>(elapsed.count() * static_cast<double>(bytesPerSecond));
    // Nothing is due yet; returning true lets the provider be called again after another step.
    if (due <= *sentHere) return true;
    const auto size = static_cast<std::size_t>(std::min(due - *sentHere, left));
    if (!sink.write(bytesAt(offset, size).data(), size)) return false;
    *sentHere += size;
    *sent += size;
    return true;
  };
}

}  // namespace

Route Trickle(std::uint64_t totalBytes, std::uint64_t bytesPerSecond, SentCounter sent, const StopSignal& stop) {
  return [totalBytes, bytesPerSecond, sent, &stop](const Request&, Response& response) {
    // A new PacedWriter per request, so each client gets its own start time and sentHere count,
    // while sent is shared across requests.
    SetBody(response, totalBytes,
            PacedWriter(
                bytesPerSecond, [](std::uint64_t offset, std::size_t size) { return Repeated(kDigits, offset, size); },
                sent, stop));
  };
}

Route Paced(std::string body, std::uint64_t bytesPerSecond, bool announced, SentCounter sent,
            const StopSignal& stop) {
  auto shared = std::make_shared<const std::string>(std::move(body));
  return [shared, bytesPerSecond, announced, sent, &stop](const Request&, Response& response) {
    BodyWriter write = PacedWriter(
        bytesPerSecond,
        [shared](std::uint64_t offset, std::size_t size) { return shared->substr(offset, size); }, sent, stop);
    // With a length, SetBody bounds the writes; without one, the provider below must end the body
    // itself.
    if (announced) return SetBody(response, shared->size(), std::move(write));
    response.set_content_provider(kOctets, [shared, write = std::move(write)](std::size_t offset, DataSink& sink) {
      // The offset has reached the body's end, so done closes the body; until then left keeps the
      // writer from going past the end.
      if (offset < shared->size()) return write(offset, shared->size() - offset, sink);
      sink.done();
      return true;
    });
  };
}

Route HeadersThenStall(std::uint64_t announcedLength, const StopSignal& stop) {
  return [announcedLength, &stop](const Request&, Response& response) {
    // The headers with announcedLength go out before the provider runs. The provider then blocks
    // until stop and returns false, so no body byte is ever sent.
    SetBody(response, announcedLength, [&stop](std::uint64_t, std::uint64_t, DataSink&) {
      stop.Wait();
      return false;
    });
  };
}

Route Silence(const StopSignal& stop) {
  return [&stop](const Request&, Response& response) {
    // Blocks in the handler itself, so neither status nor headers are written until stop is
    // raised.
    stop.Wait();
    // cpp-httplib answers every request it routed; an answer that never
    // completes is the nearest to none.
    SetBody(response, 1, [](std::uint64_t, std::uint64_t, DataSink&) { return false; });
  };
}

Route CutOff(std::string sentPart, std::uint64_t announcedLength) {
  auto part = std::make_shared<const std::string>(std::move(sentPart));
  return [part, announcedLength](const Request&, Response& response) {
    SetBody(response, announcedLength, [part](std::uint64_t offset, std::uint64_t left, DataSink& sink) {
      // One call writes the whole part (or left, if smaller), ignoring the sink's result, and then
      // always returns false. The connection closes short of announcedLength.
      if (offset < part->size()) sink.write(part->data() + offset, std::min<std::uint64_t>(part->size() - offset, left));
      return false;
    });
  };
}

Route Redirect(std::string location, int status) {
  return [location = std::move(location), status](const Request&, Response& response) {
    response.set_redirect(location, status);
    // Servers send a short page with a redirect; a client must not take it
    // for the body it follows the redirect to.
    response.set_content("<html>Moved to " + location + "</html>", "text/html");
  };
}

Route Folder(std::string prefix, std::filesystem::path folder) {
  return [prefix = std::move(prefix), folder = std::move(folder)](const Request& request, Response& response) {
    // The route is matched by prefix, so the path is at least prefix long; relative is the rest.
    const std::string relative = request.path.substr(prefix.size());
    const std::filesystem::path file = folder / relative;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
    // A path leaving the folder, a file whose size cannot be read and a file that will not open
    // all get the same 404.
    if (ClimbsOut(relative) || error || !*in) return AnswerNotFound(response);
    // An empty file is answered directly, as in SetBody, rather than through a provider.
    if (size == 0) return response.set_content("", ContentTypeOf(file));
    auto piece = std::make_shared<std::vector<char>>(kFilePieceBytes);
    response.set_content_provider(size, ContentTypeOf(file),
                                  [in, piece](std::size_t offset, std::size_t length, DataSink& sink) {
                                    // Seeking to the given offset on every call lets the provider
                                    // serve pieces in any order, such as a Range.
                                    in->seekg(static_cast<std::streamoff>(offset));
                                    in->read(piece->data(), static_cast<std::streamsize>(std::min(length, piece->size())));
                                    const std::streamsize got = in->gcount();
                                    // A read that yields no byte ends the connection instead of
                                    // sending less than the announced size.
                                    return got > 0 && sink.write(piece->data(), static_cast<std::size_t>(got));
                                  });
  };
}

Route NotFound() {
  return [](const Request&, Response& response) { AnswerNotFound(response); };
}

}  // namespace pelk::loopback::routes
