// The demo's update server: serves a repository folder on 127.0.0.1 as
//   http://127.0.0.1:<port>/vault/repository/Pelk/<file>
// and answers the connectivity probe ("/") and the website ("/website/").
// Runs until it gets SIGINT or SIGTERM; exits 1 when it cannot listen, for
// instance because the port is taken.
//   pelk-repo-server <port> <repository folder>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <httplib.h>
#include <string>

#include "loopback-listener/LoopbackListener.h"

namespace {

const char* const kProbePage = "<html><head><title>Demo probe</title></head><body>Online</body></html>";
const char* const kWebsitePage =
    "<html><head><title>Pelk</title></head><body><h1>Pelk</h1>"
    "<p>The maker's website of the demo.</p></body></html>";

void ServePage(httplib::Server& server, const std::string& path, const char* page) {
  server.Get(path, [page](const httplib::Request&, httplib::Response& response) {
    response.set_content(page, "text/html");
  });
}

// A page for errors, so that a browser shows more than an empty window.
void ServeErrorPages(httplib::Server& server) {
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    const std::string status = std::to_string(response.status);
    response.set_content("<html><body><h1>" + status + "</h1></body></html>", "text/html");
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <port> <repository folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path packages = std::filesystem::path(argv[2]) / "vault" / "repository" / "Pelk";
  sigset_t endSignals;
  sigemptyset(&endSignals);
  sigaddset(&endSignals, SIGINT);
  sigaddset(&endSignals, SIGTERM);
  // Blocked before the server's threads start, so that only sigwait sees them.
  ::pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);
  httplib::Server server;
  if (!server.set_mount_point("/vault/repository/Pelk", packages.string())) {
    std::fprintf(stderr, "pelk-repo-server: no folder %s\n", packages.c_str());
    return 1;
  }
  ServePage(server, "/", kProbePage);
  ServePage(server, "/website/", kWebsitePage);
  ServeErrorPages(server);
  try {
    pelk::loopback::LoopbackListener listener(server, std::atoi(argv[1]));
    std::printf("Demo update server on http://127.0.0.1:%d/ serving %s\n", listener.port(), argv[2]);
    std::fflush(stdout);
    int received = 0;
    sigwait(&endSignals, &received);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pelk-repo-server: %s\n", error.what());
    return 1;
  }
  return 0;
}
