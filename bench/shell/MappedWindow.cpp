/*
 * Watches an X display for top-level windows being mapped, and times programs to the mapping of
 * their titled window. MapWatch opens its own connection in its constructor and subscribes to map
 * events on the root window. WaitForMapped then drains those events and checks each candidate's
 * title with Titled. RunUntilMapped starts the program, waits on the watch, reads the program's
 * peak memory from /proc, and kills it. The watch is subscribed before any program is started, so
 * a window mapped early is still reported.
 */
#include "shell/MappedWindow.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <xcb/xcb.h>

namespace pelk::bench {
namespace {

// Ten seconds, the limit the header promises for RunUntilMapped.
constexpr int kMapTimeoutMs = 10000;

using Clock = std::chrono::steady_clock;

// Clamped at 0 because a negative poll timeout would wait forever; a passed deadline must end the
// wait instead.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// VmHWM is given in kB after the six-character key, and atol skips the padding. The result is 0
// when the status file or the line cannot be read.
long PeakKibOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

// SIGKILL and then reaping leaves no zombie behind between rounds.
void End(pid_t pid) {
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

}  // namespace

MapWatch::MapWatch(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  // xcb_connect returns a connection object even on failure, and that object still needs
  // disconnecting. connection_ stays null, so connected() reports false.
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return;
  }
  connection_ = connection;
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  // SubstructureNotify on the root delivers a MapNotify for every child of the root, that is,
  // every top-level window.
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
  // Flushed at once so the subscription is in force before any measured program starts.
  xcb_flush(connection_);
}

MapWatch::~MapWatch() {
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

bool MapWatch::Titled(unsigned window, const std::string& title) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
  // The xcb reply is malloc'd and must be freed with free. The length 256 is counted in 32-bit
  // units, so up to 1024 bytes of title are fetched.
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection_, cookie, nullptr), &std::free);
  if (!reply) return false;
  const auto* name = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return std::string(name, static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))) == title;
}

bool MapWatch::WaitForMapped(const std::string& title, int timeoutMs) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  pollfd watched{xcb_get_file_descriptor(connection_), POLLIN, 0};
  for (;;) {
    // Events already queued inside xcb would not wake poll, so the queue is drained before
    // blocking.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> held(event, &std::free);
      // The high bit marks events sent by SendEvent; masking it treats those like server events.
      if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
      const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event);
      // Menus and tool tips are override-redirect; a main window is not.
      if (mapped->event == root_ && mapped->override_redirect == 0 && Titled(mapped->window, title)) return true;
    }
    // A broken connection leaves nothing to wait for, so the wait ends with no window.
    if (xcb_connection_has_error(connection_) != 0) return false;
    const int left = MillisecondsLeft(deadline);
    // Either the deadline passing or poll timing out or failing counts as no window mapped.
    if (left == 0 || ::poll(&watched, 1, left) <= 0) return false;
  }
}

RunFigures RunUntilMapped(MapWatch& watch, const std::string& title, const std::string& program,
                          const std::vector<std::string>& arguments) {
  // The clock starts before the spawn, so the time includes exec and library loading.
  const Clock::time_point start = Clock::now();
  const pid_t pid = StartProcess(program, arguments);
  const bool mapped = watch.WaitForMapped(title, kMapTimeoutMs);
  const std::chrono::duration<double> took = Clock::now() - start;
  // The peak must be read while the process still exists; its /proc entry goes once it is reaped.
  const long peakKib = PeakKibOf(pid);
  // WNOHANG returns non-zero when the child has already exited (reaping it) or cannot be waited
  // for.
  if (::waitpid(pid, nullptr, WNOHANG) != 0) throw std::runtime_error(program + " ended before its window was mapped");
  End(pid);
  // A peak of 0 means the status file yielded nothing, which is treated like a failed run.
  if (!mapped || peakKib == 0) throw std::runtime_error(program + " mapped no window titled '" + title + "'");
  return {took.count(), peakKib};
}

}  // namespace pelk::bench
