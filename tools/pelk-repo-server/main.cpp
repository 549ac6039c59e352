// The demo's update server: serves a repository folder on 127.0.0.1 as
//   http://127.0.0.1:<port>/vault/repository/Pelk/<file>
// and answers the connectivity probe ("/") and the website ("/website/").
// Runs until it gets SIGINT or SIGTERM.
//   pelk-repo-server <port> <repository folder>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "loopback/LoopbackHttpServer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <port> <repository folder>\n", argv[0]);
    return 2;
  }
  sigset_t endSignals;
  sigemptyset(&endSignals);
  sigaddset(&endSignals, SIGINT);
  sigaddset(&endSignals, SIGTERM);
  // Blocked before the server's threads start, so that only sigwait sees them.
  ::pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);
  try {
    pelk::loopback::LoopbackHttpServer server(std::atoi(argv[1]));
    const std::filesystem::path repository = argv[2];
    server.ServeFolder("/vault/repository/Pelk/", repository / "vault" / "repository" / "Pelk");
    server.ServeBody("/", "<html><head><title>Demo probe</title></head><body>Online</body></html>", 200,
                     "text/html");
    server.ServeBody("/website/",
                     "<html><head><title>Pelk</title></head><body><h1>Pelk</h1>"
                     "<p>The maker's website of the demo.</p></body></html>",
                     200, "text/html");
    std::printf("Demo update server on %s serving %s\n", server.Url("/").c_str(), argv[2]);
    std::fflush(stdout);
    int received = 0;
    sigwait(&endSignals, &received);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pelk-repo-server: %s\n", error.what());
    return 1;
  }
  return 0;
}
