#include "support/LoopbackPorts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <string>
#include <unistd.h>

namespace pelk::test {
namespace {

sockaddr_in LoopbackAddress(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return address;
}

int BoundSocket(int* port, int type) {
  const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
  sockaddr_in address = LoopbackAddress(0);
  socklen_t length = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("cannot bind a socket on 127.0.0.1");
  }
  *port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

int ClosedLoopbackPort() {
  int port = 0;
  ::close(BoundSocket(&port, SOCK_STREAM));
  return port;
}

FullBacklogListener::FullBacklogListener() {
  listener_ = BoundSocket(&port_, SOCK_STREAM);
  // A backlog of 0 still queues one connection; once that one is established
  // the queue is full and new attempts go unanswered.
  const sockaddr_in address = LoopbackAddress(port_);
  filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // listen must come before connect; the filler's connection completes in the kernel without any
  // accept, so it stays queued.
  if (::listen(listener_, 0) != 0 ||
      ::connect(filler_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(filler_);
    ::close(listener_);
    throw std::runtime_error("cannot fill the queue of 127.0.0.1:" + std::to_string(port_));
  }
}

FullBacklogListener::~FullBacklogListener() {
  ::close(filler_);
  ::close(listener_);
}

}  // namespace pelk::test
