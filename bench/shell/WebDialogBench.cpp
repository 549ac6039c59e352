// The documentation viewer opened the launcher's way, in the web dialog
// program: time from the click to the shown window and to the arrived page,
// and the launcher's resident memory before, while and after the viewer is
// open, with the processes left once it closed. The launcher is this
// process holding the launcher's own main window, loaded with the machine's
// services in an AutoCAD folder of its own against a loopback server, and
// the viewer is opened over it. Runs on an X server (Xvfb, Qt's xcb platform)
// and on Qt's offscreen platform.
//
// web_dialog_bench [runs] sets the openings, 9 unless given.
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

#include "core/Layout.h"
#include "dialogs/qt/WebDialogs.h"
#include "loopback/LoopbackHttpServer.h"
#include "platform/Services.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/qt/QtPause.h"
#include "shell/BenchProcess.h"
#include "shell/VirtualDisplay.h"
#include "shell/qt/Form1.h"
#include "support/TempDir.h"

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

// The session bus that the display's first Qt program starts belongs to the
// display and outlives every dialog.
bool IsSessionBus(const std::string& process) { return ReadWhole("/proc/" + process + "/comm").rfind("dbus-", 0) == 0; }

// Processes other than this one that inherited this run's mark: the dialog
// program and the engine processes it started.
Marked MarkedProcesses(const std::string& mark) {
  Marked marked;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos || std::stoi(name) == ::getpid()) continue;
    if (ReadWhole("/proc/" + name + "/environ").find(mark) != std::string::npos && !IsSessionBus(name)) {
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

// values as median, least and most, in format (three %f fields).
std::string Figures(const std::vector<double>& values, const char* format) {
  const pelk::bench::Spread spread = pelk::bench::SpreadOf(values);
  char text[128];
  std::snprintf(text, sizeof text, format, spread.median, spread.least, spread.most);
  return text;
}

// An AutoCAD folder with an installed revision, as a user's would be.
std::string MakeAutocadFolder(const pelk::test::TempDir& work) {
  work.Write("AutoCAD/acad.exe", "stand-in");
  work.Write("AutoCAD/Pelk/revision", "12\r\n");
  return work.Native("AutoCAD").string();
}

// The launcher's main window, loaded as the launcher loads it, with the
// machine's services; its addresses on the loopback server.
struct Launcher {
  Launcher(const std::string& app, pelk::loopback::LoopbackHttpServer& server)
      : services{pelk::FileSystem::Default(),   pelk::HttpClient::Default(), pelk::ZipExtractor::Default(),
                 pelk::ProcessTable::Default(), pelk::ProgramStarter::Default(), boxes,
                 pelk::Clock::Default(),        pause,                           pelk::SignatureCrypto::Default()},
        form(app, {pelk::layout::RepoFromHost(server.Url("")), server.Url("/"), server.Url("/"), ""}, services) {}

  pelk::QtMessageBoxes boxes;
  pelk::QtPause pause;
  pelk::Services services;
  pelk::Form1 form;
};

int Measure(int runs) {
  int argc = 1;
  char name[] = "web_dialog_bench";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  const std::string mark = std::string(kChildMark) + "=" + std::to_string(::getpid());
  ::setenv(kChildMark, std::to_string(::getpid()).c_str(), 1);
  pelk::loopback::LoopbackHttpServer server;
  server.ServeBody("/", "<html>online</html>");
  server.ServeBody("/vault/repository/Pelk/revision", "12");
  server.ServeBody("/index.html", "<html><head><title>Manual</title></head><body><h1>Manual</h1></body></html>",
                   200, "text/html");
  const pelk::test::TempDir work;
  Launcher launcher(MakeAutocadFolder(work), server);
  if (!launcher.form.Load()) {
    std::fprintf(stderr, "the launcher's window did not load\n");
    return 1;
  }
  QWidget& owner = launcher.form;
  owner.show();
  WaitFor([] { return false; }, 300);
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
  const bool pageInTime = pelk::bench::SpreadOf(loaded).median <= 500;
  const double growthKib = pelk::bench::SpreadOf(after).median - pelk::bench::SpreadOf(before).median;
  std::printf("Documentation viewer in the web dialog program, median (least-most) of %d openings, QT_QPA_PLATFORM=%s\n",
              runs, qgetenv("QT_QPA_PLATFORM").constData());
  std::printf("  click to shown window:     %s\n", Figures(shown, "%.1f ms (%.1f-%.1f)").c_str());
  std::printf("  click to page shown:       %s\n", Figures(loaded, "%.1f ms (%.1f-%.1f)").c_str());
  pelk::bench::PrintGoal("page shown within 500 ms", pageInTime);
  std::printf("  launcher resident memory:  before %s\n", Figures(before, "%.0f KiB (%.0f-%.0f)").c_str());
  std::printf("                             open   %s\n", Figures(open, "%.0f KiB (%.0f-%.0f)").c_str());
  std::printf("                             after  %s\n", Figures(after, "%.0f KiB (%.0f-%.0f)").c_str());
  std::printf("  after minus before:        %.0f KiB\n", growthKib);
  pelk::bench::PrintGoal("under 15 MiB = 15360 KiB more after closing", growthKib < 15360);
  std::printf("  dialog program and engine: %s resident while open (all their processes; shared pages counted in each)\n",
              Figures(dialogProcesses, "%.0f KiB (%.0f-%.0f)").c_str());
  std::printf("  processes left after close: %d (the display's session bus not counted)\n", leftOver);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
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
