#include "loopback/LoopbackHttpServer.h"

#include <httplib.h>
#include <strings.h>

#include "loopback-listener/LoopbackListener.h"
#include "loopback/LoopbackRoutes.h"
#include "loopback/ThreadPerConnection.h"

namespace pelk::loopback {
namespace {

// cpp-httplib adds these to the headers it received.
bool AddedByTheServer(const std::string& name) {
  // Dropping these leaves only the headers the client actually sent.
  return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

ReceivedRequest Received(const httplib::Request& request) {
  // The target is kept as sent, query included, unlike the path used for routing.
  ReceivedRequest received{request.method, request.target, {}};
  for (const auto& [name, value] : request.headers) {
    if (!AddedByTheServer(name)) received.headers.emplace_back(name, value);
  }
  return received;
}

}  // namespace

const std::string* ReceivedRequest::FindHeader(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    // The match ignores case, so "content-type" finds "Content-Type". With duplicate headers, the
    // first one wins.
    if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), name.size()) == 0) return &value;
  }
  return nullptr;
}

std::string ReceivedRequest::Header(std::string_view name) const {
  const std::string* value = FindHeader(name);
  // A missing header gives an empty string; HasHeader tells it apart from a header that is present
  // but empty.
  return value != nullptr ? *value : std::string();
}

bool ReceivedRequest::HasHeader(std::string_view name) const { return FindHeader(name) != nullptr; }

LoopbackHttpServer::LoopbackHttpServer(int port) : server_(std::make_unique<httplib::Server>()) {
  // Tasks go to a ThreadPerConnection queue, so a stalling route does not hold up other
  // connections.
  server_->new_task_queue = [] { return new ThreadPerConnection; };
  // Each connection serves one request and then closes.
  server_->set_keep_alive_max_count(1);
  server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    Answer(request, response);
    // Returning Handled skips httplib's routing, so even unknown paths reach FindRoute and get
    // NotFound.
    return httplib::Server::HandlerResponse::Handled;
  });
  listener_ = std::make_unique<LoopbackListener>(*server_, port);
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

void LoopbackHttpServer::Stop() {
  // The flag is raised first so routes watching stop_ end their loops while the listener stops.
  stop_.Raise();
  listener_->Stop();
}

int LoopbackHttpServer::port() const { return listener_->port(); }

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port()) + std::string(path);
}

void LoopbackHttpServer::AddRoute(const std::string& path, Route route) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // A route added again at the same path replaces the earlier one.
  exactRoutes_[path] = std::move(route);
}

void LoopbackHttpServer::ServeBody(const std::string& path, std::string body, int status, std::string contentType) {
  AddRoute(path, routes::Body(std::move(body), status, std::move(contentType)));
}

SentBytes LoopbackHttpServer::ServeStream(const std::string& path, std::uint64_t totalBytes, std::string pattern,
                                          std::size_t pieceBytes) {
  // The counter is shared so the test can read the bytes sent while the route writes on a
  // connection thread.
  auto sent = std::make_shared<std::atomic<std::uint64_t>>(0);
  AddRoute(path, routes::Stream(totalBytes, pattern, pieceBytes, sent, stop_));
  return sent;
}

SentBytes LoopbackHttpServer::ServeTrickle(const std::string& path, std::uint64_t totalBytes,
                                           std::uint64_t bytesPerSecond) {
  auto sent = std::make_shared<std::atomic<std::uint64_t>>(0);
  AddRoute(path, routes::Trickle(totalBytes, bytesPerSecond, sent, stop_));
  return sent;
}

SentBytes LoopbackHttpServer::ServePaced(const std::string& path, std::string body, std::uint64_t bytesPerSecond,
                                         bool announced) {
  auto sent = std::make_shared<std::atomic<std::uint64_t>>(0);
  AddRoute(path, routes::Paced(std::move(body), bytesPerSecond, announced, sent, stop_));
  return sent;
}

void LoopbackHttpServer::ServeHeadersThenStall(const std::string& path, std::uint64_t announcedLength) {
  AddRoute(path, routes::HeadersThenStall(announcedLength, stop_));
}

void LoopbackHttpServer::ServeSilence(const std::string& path) { AddRoute(path, routes::Silence(stop_)); }

void LoopbackHttpServer::ServeCutOff(const std::string& path, std::string sentPart, std::uint64_t announcedLength) {
  AddRoute(path, routes::CutOff(std::move(sentPart), announcedLength));
}

void LoopbackHttpServer::ServeRedirect(const std::string& path, std::string location, int status) {
  AddRoute(path, routes::Redirect(std::move(location), status));
}

void LoopbackHttpServer::ServeFolder(const std::string& prefix, std::filesystem::path folder) {
  const std::lock_guard<std::mutex> lock(mutex_);
  folderRoutes_[prefix] = routes::Folder(prefix, std::move(folder));
}

std::vector<ReceivedRequest> LoopbackHttpServer::requests() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void LoopbackHttpServer::Answer(const httplib::Request& request, httplib::Response& response) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The request is recorded before its route runs, so a stalled request still shows in
    // requests(). The lock is released first so slow routes do not hold the mutex.
    requests_.push_back(Received(request));
  }
  FindRoute(request.path)(request, response);
}

Route LoopbackHttpServer::FindRoute(const std::string& path) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Exact routes win over folder prefixes.
  if (const auto exact = exactRoutes_.find(path); exact != exactRoutes_.end()) return exact->second;
  const Route* best = nullptr;
  std::size_t bestLength = 0;
  for (const auto& [prefix, route] : folderRoutes_) {
    // The longest prefix wins: for "/a/b/c", "/a/b/" (5 characters) beats "/a/" (3).
    if (path.compare(0, prefix.size(), prefix) == 0 && prefix.size() >= bestLength) {
      best = &route;
      bestLength = prefix.size();
    }
  }
  // A copy is returned so the route runs after the lock is released.
  return best != nullptr ? *best : routes::NotFound();
}

}  // namespace pelk::loopback
