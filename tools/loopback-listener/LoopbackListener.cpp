#include "loopback-listener/LoopbackListener.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <httplib.h>
#include <stdexcept>
#include <string>

namespace pelk::loopback {
namespace {

const std::string kHost = "127.0.0.1";
// The longest a connection that never sends a request holds up a stop.
constexpr time_t kIdleSeconds = 1;

int Bind(httplib::Server& server, int port) {
#ifndef _WIN32
  // cpp-httplib's own choice, SO_REUSEPORT, would let a second server share a
  // port that is taken.
  server.set_socket_options([](socket_t socket) {
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
#endif
  errno = 0;
  const int bound = port == 0 ? server.bind_to_any_port(kHost) : (server.bind_to_port(kHost, port) ? port : -1);
  if (bound <= 0) {
    const std::string reason = errno != 0 ? std::strerror(errno) : "the port cannot be had";
    throw std::runtime_error("cannot listen on " + kHost + ":" + std::to_string(port) + ": " + reason);
  }
  return bound;
}

}  // namespace

LoopbackListener::LoopbackListener(httplib::Server& server, int port) : server_(server) {
  server_.set_keep_alive_timeout(kIdleSeconds);
  port_ = Bind(server_, port);
  thread_ = std::thread([this] {
    server_.listen_after_bind();
    ended_ = true;
  });
  // The server ignores a stop until its thread has started serving.
  while (!server_.is_running() && !ended_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackListener::~LoopbackListener() { Stop(); }

void LoopbackListener::Stop() {
  if (!thread_.joinable()) return;
  server_.stop();
  thread_.join();
}

}  // namespace pelk::loopback
