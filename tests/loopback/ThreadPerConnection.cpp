/*
 * Runs each connection cpp-httplib hands over on a new thread. Every enqueue first joins the
 * threads whose done flag is set; shutdown joins the rest, so it waits for every connection.
 */
#include "loopback/ThreadPerConnection.h"

#include <utility>

namespace pelk::loopback {

void ThreadPerConnection::enqueue(std::function<void()> serve) {
  JoinFinishedWorkers();
  auto done = std::make_shared<std::atomic<bool>>(false);
  workers_.push_back({std::thread([serve = std::move(serve), done] {
                        serve();
                        *done = true;
                      }),
                      done});
}

void ThreadPerConnection::shutdown() {
  for (Worker& worker : workers_) worker.thread.join();
  workers_.clear();
}

void ThreadPerConnection::JoinFinishedWorkers() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (*it->done) {
      it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace pelk::loopback
