#include "support/LoopbackPorts.h"

#include <winsock2.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace pelk::test {
namespace {

void StartWinsockOnce() {
  // The static is set by the first call only, even across threads; a failed startup is remembered,
  // so every later call throws too.
  static const bool started = [] {
    WSADATA data;
    return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  if (!started) throw std::runtime_error("cannot start Winsock");
}

sockaddr_in LoopbackAddress(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return address;
}

SOCKET BoundSocket(int* port) {
  StartWinsockOnce();
  const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = LoopbackAddress(0);
  int length = sizeof address;
  if (socket == INVALID_SOCKET || ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (socket != INVALID_SOCKET) ::closesocket(socket);
    throw std::runtime_error("cannot bind a socket on 127.0.0.1");
  }
  *port = ntohs(address.sin_port);
  return socket;
}

}  // namespace

int ClosedLoopbackPort() {
  int port = 0;
  ::closesocket(BoundSocket(&port));
  return port;
}

FullBacklogListener::FullBacklogListener() {
  const SOCKET listener = BoundSocket(&port_);
  const SOCKET filler = ::socket(AF_INET, SOCK_STREAM, 0);
  // The sockets are kept as std::intptr_t, which is wide enough for a SOCKET, and are cast back
  // when closed.
  listener_ = static_cast<std::intptr_t>(listener);
  filler_ = static_cast<std::intptr_t>(filler);
  // A backlog of 0 still queues one connection; once that one is established
  // the queue is full and new attempts go unanswered.
  const sockaddr_in address = LoopbackAddress(port_);
  if (::listen(listener, 0) != 0 ||
      ::connect(filler, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::closesocket(filler);
    ::closesocket(listener);
    throw std::runtime_error("cannot fill the queue of 127.0.0.1:" + std::to_string(port_));
  }
}

FullBacklogListener::~FullBacklogListener() {
  ::closesocket(static_cast<SOCKET>(filler_));
  ::closesocket(static_cast<SOCKET>(listener_));
}

}  // namespace pelk::test
