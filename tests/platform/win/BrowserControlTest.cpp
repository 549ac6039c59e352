/*
 * Tests the Windows BrowserControl against a loopback HTTP server: the exact request it sends, the
 * page states it reports, its failure on missing, erroring or refused pages, its placement in the
 * host, and its refusal to be created on a multithreaded-apartment thread or under a destroyed
 * parent. Each control lives in a hidden HostWindow, and loading is driven by pumping this
 * thread's messages through PumpUntil.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "loopback/LoopbackHttpServer.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "platform/win/BrowserControl.h"
#include "support/LoopbackPorts.h"

namespace pelk {
namespace {

using namespace std::chrono_literals;
using loopback::LoopbackHttpServer;

constexpr RECT kArea{0, 0, 481, 425};

// A plain top-level window to hold the control, never shown: the control
// needs a parent, not a screen.
class HostWindow {
 public:
  // STATIC is a class the system predefines, so no window class has to be registered for the host.
  HostWindow()
      : window_(::CreateWindowExW(0, L"STATIC", L"Browser host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                                  640, 520, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr)) {}
  ~HostWindow() { ::DestroyWindow(window_); }
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  HWND handle() const { return window_; }

  // Where the control's own window sits in the host's client area.
  RECT ControlArea() const {
    RECT area{};
    // Takes the host's first child window, which is taken to be the control's window.
    HWND control = ::FindWindowExW(window_, nullptr, nullptr, nullptr);
    if (control == nullptr) return area;
    ::GetWindowRect(control, &area);
    ::MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&area), 2);
    return area;
  }

 private:
  HWND window_;
};

// Runs this thread's message loop, which the control loads through, until
// done answers true or timeout has passed; returns done's last answer.
template <typename Done>
bool PumpUntil(Done done, std::chrono::milliseconds timeout = 10s) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

bool SameArea(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Each test gets a fresh host and server; controls made in a test body are destroyed before them,
// and the server, declared last, goes before the host.
class BrowserControlTest : public ::testing::Test {
 protected:
  HostWindow host;
  LoopbackHttpServer server;
};

TEST_F(BrowserControlTest, AsksTheServerForExactlyTheAddressItIsGiven) {
  // The page is served under the bare path, yet the request's target must carry the query string
  // unchanged.
  const std::string target = "/vault/repository/Pelk/terms.html?lang=en&from=launcher";
  server.ServeBody("/vault/repository/Pelk/terms.html", "<html><body>Terms</body></html>", 200, "text/html");
  auto control = BrowserControl::Create(host.handle(), kArea);

  control->Navigate(server.Url(target));
  EXPECT_EQ(control->page(), BrowserPage::kLoading);

  ASSERT_TRUE(PumpUntil([&] { return !server.requests().empty(); })) << "the page was never asked for";
  const auto requests = server.requests();
  EXPECT_EQ(requests.front().method, "GET");
  EXPECT_EQ(requests.front().target, target);
  EXPECT_NE(control->page(), BrowserPage::kFailed);
}

TEST_F(BrowserControlTest, ReportsEachChangeOfThePageFromTheStartOfANavigation) {
  // This route never delivers a page, so the control must stay in kLoading and report no further
  // change.
  server.ServeSilence("/terms.html");
  auto control = BrowserControl::Create(host.handle(), kArea);
  std::vector<BrowserPage> changes;
  control->OnPageChange([&](BrowserPage page) { changes.push_back(page); });

  EXPECT_EQ(control->page(), BrowserPage::kNone);
  control->Navigate(server.Url("/terms.html"));
  ASSERT_TRUE(PumpUntil([&] { return !server.requests().empty(); }));

  EXPECT_EQ(changes, std::vector<BrowserPage>{BrowserPage::kLoading}) << "a page that never comes is still loading";
}

struct UnloadablePage {
  const char* name;
  std::function<std::string(LoopbackHttpServer&)> route;  // returns the page's address
};
void PrintTo(const UnloadablePage& c, std::ostream* out) { *out << c.name; }

class BrowserControlFailureTest : public BrowserControlTest, public ::testing::WithParamInterface<UnloadablePage> {};

// The control goes on to show an error page of its own, which is not the
// page it was asked for.
TEST_P(BrowserControlFailureTest, FailsTheNavigation) {
  auto control = BrowserControl::Create(host.handle(), kArea);
  // route both chooses the address and sets up what the server answers there; missing_page
  // registers nothing, so there is no page at that path.
  control->Navigate(GetParam().route(server));

  EXPECT_TRUE(PumpUntil([&] { return control->page() == BrowserPage::kFailed; }));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, BrowserControlFailureTest,
    ::testing::Values(UnloadablePage{"missing_page", [](LoopbackHttpServer& s) { return s.Url("/terms.html"); }},
                      UnloadablePage{"server_error_page",
                                     [](LoopbackHttpServer& s) {
                                       s.ServeBody("/terms.html", "<html><body>Internal error</body></html>", 500,
                                                   "text/html");
                                       return s.Url("/terms.html");
                                     }},
                      UnloadablePage{"connection_refused",
                                     [](LoopbackHttpServer&) {
                                       return "http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) +
                                              "/terms.html";
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrowserControlTest, FillsTheAreaItIsGivenAndMovesWhenPlacedAgain) {
  auto control = BrowserControl::Create(host.handle(), kArea);
  EXPECT_TRUE(SameArea(host.ControlArea(), kArea));

  const RECT moved{8, 16, 408, 316};
  // Place moves the control inside the same host, here to a 400 by 300 area at (8, 16).
  control->Place(moved);
  EXPECT_TRUE(SameArea(host.ControlArea(), moved));
}

struct CreationFailure {
  const char* name;
  bool multithreaded;   // the creating thread joined the multithreaded apartment
  bool windowGone;      // the parent window was destroyed before
};
void PrintTo(const CreationFailure& c, std::ostream* out) { *out << c.name; }

class BrowserControlCreationTest : public ::testing::TestWithParam<CreationFailure> {};

// Each fails with the number of an object that cannot be created and names
// the control it missed.
TEST_P(BrowserControlCreationTest, RefusesToCreateTheControl) {
  const CreationFailure& c = GetParam();
  std::int32_t number = 0;
  std::string description;
  // Windows belong to the thread that creates them, and the COM apartment is chosen per thread, so
  // the host and the control are made on a fresh thread; the results come back through the
  // captured locals once the thread is joined.
  std::thread([&] {
    // When multithreaded is false, this thread does no COM set-up of its own, and the failure has
    // to come from the destroyed parent instead.
    if (c.multithreaded) ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    HostWindow threadHost;
    HWND parent = threadHost.handle();
    if (c.windowGone) ::DestroyWindow(parent);
    try {
      BrowserControl::Create(parent, kArea);
    } catch (const RuntimeError& error) {
      number = error.number();
      description = error.description();
    }
    // Pairs with the CoInitializeEx above and runs after the catch, whether or not Create threw.
    if (c.multithreaded) ::CoUninitialize();
  }).join();

  // If Create returned without throwing, number stays 0 and description stays empty, so both
  // checks fail.
  EXPECT_EQ(number, err::kCannotCreateObject);
  EXPECT_NE(description.find("'Shell.Explorer.2'"), std::string::npos) << description;
}

INSTANTIATE_TEST_SUITE_P(Causes, BrowserControlCreationTest,
                         ::testing::Values(CreationFailure{"thread_of_the_multithreaded_apartment", true, false},
                                           CreationFailure{"window_that_is_gone", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
