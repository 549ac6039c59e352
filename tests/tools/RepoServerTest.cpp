// The demo's update server, run as the demo script runs it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <httplib.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "loopback/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace pelk {
namespace {

using namespace std::chrono_literals;

const std::string kListening = "Demo update server on http://127.0.0.1:";

// pelk-repo-server started with a port and a repository folder, its output
// going to files in a folder of its own. Killed when the object goes away.
class RepoServer {
 public:
  RepoServer(const std::string& port, const std::string& repository) {
    const std::string out = output_.Native("out").string();
    const std::string err = output_.Native("err").string();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
      ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
      ::execl(PELK_REPO_SERVER, PELK_REPO_SERVER, port.c_str(), repository.c_str(), nullptr);
      ::_exit(127);
    }
  }
  ~RepoServer() {
    if (!status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // The port it announced once listening; nothing when it ended first.
  std::optional<int> WaitUntilListening() {
    for (const auto deadline = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < deadline;) {
      const std::string said = Said("out");
      if (said.starts_with(kListening)) return std::stoi(said.substr(kListening.size()));
      if (Ended(0ms)) return std::nullopt;
      std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
  }

  // Its exit code once it ended within limit.
  std::optional<int> ExitCode(std::chrono::milliseconds limit) {
    if (!Ended(limit) || !WIFEXITED(*status_)) return std::nullopt;
    return WEXITSTATUS(*status_);
  }

  void Send(int signal) const { ::kill(pid_, signal); }
  std::string Said(std::string_view stream) const { return output_.Exists(stream) ? output_.Read(stream) : ""; }

 private:
  bool Ended(std::chrono::milliseconds limit) {
    for (const auto deadline = std::chrono::steady_clock::now() + limit; !status_;) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
      else if (std::chrono::steady_clock::now() >= deadline) return false;
      else std::this_thread::sleep_for(5ms);
    }
    return true;
  }

  test::TempDir output_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

class RepoServerTest : public ::testing::Test {
 protected:
  void SetUp() override { repository_.Write("vault/repository/Pelk/revision", "7"); }

  test::TempDir repository_;
};

TEST_F(RepoServerTest, ServesThePackagesTheProbeAndTheWebsite) {
  repository_.Write("vault/repository/Pelk/Pelk.zip", std::string(300000, 'P'));
  RepoServer server("0", repository_.path());
  const std::optional<int> port = server.WaitUntilListening();
  ASSERT_TRUE(port) << server.Said("err");
  httplib::Client client("127.0.0.1", *port);

  const auto body = [&](const std::string& path) {
    const httplib::Result result = client.Get(path);
    return result ? std::to_string(result->status) + " " + result->body : "no answer";
  };
  EXPECT_EQ(body("/vault/repository/Pelk/revision"), "200 7");
  EXPECT_EQ(body("/vault/repository/Pelk/Pelk.zip"), "200 " + std::string(300000, 'P'));
  EXPECT_NE(body("/").find("Online"), std::string::npos);
  EXPECT_NE(body("/website/").find("<h1>Pelk</h1>"), std::string::npos);
  EXPECT_EQ(body("/vault/repository/Pelk/missing.zip").substr(0, 4), "404 ");
  EXPECT_EQ(body("/vault/repository/Pelk/../Pelk/revision").substr(0, 4), "404 ");
}

// A second demo server, too, for a server that shared the port would get
// some of the launcher's requests.
TEST_F(RepoServerTest, SaysWhichPortIsTakenAndFails) {
  RepoServer first("0", repository_.path());
  const std::optional<int> port = first.WaitUntilListening();
  ASSERT_TRUE(port) << first.Said("err");
  loopback::LoopbackHttpServer other;

  for (const int taken : {*port, other.port()}) {
    RepoServer second(std::to_string(taken), repository_.path());
    EXPECT_EQ(second.ExitCode(10s), 1);
    EXPECT_NE(second.Said("err").find("127.0.0.1:" + std::to_string(taken)), std::string::npos) << second.Said("err");
    EXPECT_EQ(second.Said("out"), "");
  }
}

TEST_F(RepoServerTest, FailsWithoutTheRepositoryFolder) {
  RepoServer server("0", repository_.Native("elsewhere").string());

  EXPECT_EQ(server.ExitCode(10s), 1);
  EXPECT_NE(server.Said("err").find("elsewhere"), std::string::npos) << server.Said("err");
}

class RepoServerStop : public RepoServerTest, public ::testing::WithParamInterface<int> {};

// The demo ends the server with SIGTERM when the launcher ends; a terminal
// with SIGINT. A browser may keep a connection open without a request.
TEST_P(RepoServerStop, EndsCleanlyWithAnIdleConnectionOpen) {
  RepoServer server("0", repository_.path());
  const std::optional<int> port = server.WaitUntilListening();
  ASSERT_TRUE(port) << server.Said("err");
  httplib::Client idle("127.0.0.1", *port);
  idle.set_keep_alive(true);
  ASSERT_TRUE(idle.Get("/vault/repository/Pelk/revision"));

  server.Send(GetParam());
  EXPECT_EQ(server.ExitCode(3s), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, RepoServerStop, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "SIGINT" : "SIGTERM"; });

}  // namespace
}  // namespace pelk
