// The documentation viewer opened the launcher's way, in the web dialog
// program: time from the click to the shown window and to the arrived page,
// and the launcher's resident memory before, while and after the viewer is
// open, with the processes left once it closed. Runs on an X server (Xvfb,
// Qt's xcb platform) and on Qt's offscreen platform.
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "dialogs/qt/WebDialogs.h"
#include "loopback/LoopbackHttpServer.h"
#include "shell/BenchProcess.h"
#include "shell/VirtualDisplay.h"

namespace {

constexpr char kChildMark[] = "PELK_WEB_DIALOG_BENCH";

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

long ResidentKib(const std::string& process = "self") {
  const std::string status = ReadWhole("/proc/" + process + "/status");
  const auto at = status.find("VmRSS:");
  return at == std::string::npos ? 0 : std::atol(status.c_str() + at + 6);
}

struct Marked {
  int count = 0;
  long residentKib = 0;
};

// Processes other than this one that inherited this run's mark: the dialog
// program and the engine processes it started.
Marked MarkedProcesses(const std::string& mark) {
  Marked marked;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos || std::stoi(name) == ::getpid()) continue;
    if (ReadWhole("/proc/" + name + "/environ").find(mark) != std::string::npos) {
      ++marked.count;
      marked.residentKib += ResidentKib(name);
    }
  }
  return marked;
}

bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int Measure(int runs) {
  int argc = 1;
  char name[] = "web_dialog_bench";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  const std::string mark = std::string(kChildMark) + "=" + std::to_string(::getpid());
  ::setenv(kChildMark, std::to_string(::getpid()).c_str(), 1);
  QWidget owner;
  owner.setFixedSize(544, 280);
  owner.show();
  WaitFor([] { return false; }, 300);
  pelk::loopback::LoopbackHttpServer server;
  server.ServeBody("/index.html", "<html><head><title>Manual</title></head><body><h1>Manual</h1></body></html>",
                   200, "text/html");
  const pelk::DialogChannelFactory programs =
      pelk::HelperProgramChannels(QString::fromStdString(std::filesystem::canonical("/proc/self/exe").parent_path()));

  std::vector<double> shown, loaded, before, open, after, dialogProcesses;
  int leftOver = 0;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer clock;
    double shownMs = -1, loadedMs = -1;
    auto channels = [&] {
      std::unique_ptr<pelk::DialogChannel> channel = programs();
      QObject::connect(channel.get(), &pelk::DialogChannel::received, [&](const QByteArray& line) {
        if (line == pelk::webdialog_line::kShown) shownMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (line.startsWith(pelk::webdialog_line::kLoaded)) loadedMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      });
      return channel;
    };
    WaitFor([] { return false; }, 200);
    before.push_back(static_cast<double>(ResidentKib()));
    std::unique_ptr<pelk::WebDialogs> dialogs = pelk::CreateWebDialogs(&owner, channels);
    clock.start();
    dialogs->SetViewerCaption("Online Documendation");
    dialogs->NavigateViewer(server.Url("/index.html"));
    dialogs->ShowViewer(false);
    if (!WaitFor([&] { return loadedMs >= 0; }, 60000)) {
      std::fprintf(stderr, "the page never arrived\n");
      return 1;
    }
    shown.push_back(shownMs);
    loaded.push_back(loadedMs);
    open.push_back(static_cast<double>(ResidentKib()));
    dialogProcesses.push_back(static_cast<double>(MarkedProcesses(mark).residentKib));
    dialogs.reset();
    WaitFor([&] { return MarkedProcesses(mark).count == 0; }, 10000);
    leftOver = std::max(leftOver, MarkedProcesses(mark).count);
    WaitFor([] { return false; }, 200);
    after.push_back(static_cast<double>(ResidentKib()));
  }
  std::printf("Documentation viewer in the web dialog program (median of %d openings, QT_QPA_PLATFORM=%s)\n", runs,
              qgetenv("QT_QPA_PLATFORM").constData());
  std::printf("  click to shown window:     %8.1f ms   (slowest %.1f ms)\n", Median(shown),
              *std::max_element(shown.begin(), shown.end()));
  std::printf("  click to page shown:       %8.1f ms   (slowest %.1f ms; target 500 ms)\n", Median(loaded),
              *std::max_element(loaded.begin(), loaded.end()));
  std::printf("  launcher resident memory:  %8.0f KiB before, %.0f KiB open, %.0f KiB after closing\n",
              Median(before), Median(open), Median(after));
  std::printf("  after minus before:        %8.0f KiB   (target under 15 MiB = 15360 KiB)\n",
              Median(after) - Median(before));
  std::printf("  dialog program and engine: %8.0f KiB resident while open (all their processes; shared pages counted in each)\n",
              Median(dialogProcesses));
  std::printf("  processes left after close: %d\n", leftOver);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  if (std::getenv(kChildMark) != nullptr) return Measure(runs);

  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  const std::string runsText = std::to_string(runs);
  ::setenv(kChildMark, "1", 1);
  {
    pelk::bench::VirtualDisplay display;
    if (display.running()) {
      ::setenv("DISPLAY", display.name().c_str(), 1);
      ::setenv("QT_QPA_PLATFORM", "xcb", 1);
      pelk::bench::RunProcess(self, {runsText});
    } else {
      std::printf("Xvfb could not be started: no figures on X (scripts/install-deps brings it)\n");
    }
  }
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  pelk::bench::RunProcess(self, {runsText});
  return 0;
}
