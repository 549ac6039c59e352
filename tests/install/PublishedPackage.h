#pragma once

#include <string>

#include "core/LauncherContext.h"
#include "loopback/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace pelk::test {

struct PackageShape {
  bool withFileList = true;
  bool withLoader = true;
};

// An update server on 127.0.0.1 serving a repository folder, with the
// connectivity probe at "/".
class UpdateServer {
 public:
  UpdateServer();

  // Publishes a package of the given revision: Pelk\revision, Pelk\Pelk.lsp,
  // Pelk\rNNNN\command.lsp and a file list naming them all.
  void Publish(int revision, PackageShape shape = {});
  // The server revision resource alone, as the bytes given.
  void PublishRevisionText(const std::string& text);
  // What the install and update questions add below their text for the
  // package published here, without notes.
  std::string QuestionDetails() const;
  // How many requests asked for this path, by any method or (method not
  // empty) by that one.
  int RequestsFor(const std::string& path, const std::string& method = "") const;

  std::string repo() const;
  std::string probe() const { return server.Url("/"); }
  // A launcher's addresses for this server, without an update key.
  Addresses addresses() const;

  loopback::LoopbackHttpServer server;
  TempDir folder;
};

}  // namespace pelk::test
