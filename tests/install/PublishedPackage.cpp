/*
 * Stands up a loopback HTTP server whose repository prefix serves a temporary folder, with an HTML
 * probe at the root and a terms page in that folder. Publish zips a package for one revision and
 * then writes the bare revision resource, so tests call it before the launcher downloads.
 * QuestionDetails reads that zip, and RequestsFor counts the server's recorded requests.
 */
#include "PublishedPackage.h"

#include <cstdio>

#include "core/Layout.h"
#include "net/DownloadFailure.h"
#include "support/ZipMaker.h"

namespace pelk::test {

UpdateServer::UpdateServer() {
  server.ServeFolder("/vault/repository/Pelk/", folder.path());
  server.ServeBody("/", "<html><body>online</body></html>", 200, "text/html");
  folder.Write("terms.html", "<html><head><title>Pelk terms</title></head><body>Terms</body></html>");
}

std::string UpdateServer::repo() const { return layout::RepoFromHost(server.Url("")); }

Addresses UpdateServer::addresses() const { return {repo(), probe(), "http://127.0.0.1:9/", ""}; }

void UpdateServer::Publish(int revision, PackageShape shape) {
  char tag[16];
  // Zero-padded to four digits: revision 12 gives "r0012", which names both the command folder and
  // the command.
  std::snprintf(tag, sizeof tag, "r%04d", revision);
  const std::string command = std::string("Pelk/") + tag + "/command.lsp";
  std::vector<ZipEntry> entries{Folder("Pelk/"), File("Pelk/revision", std::to_string(revision) + "\r\n"),
                                Folder(std::string("Pelk/") + tag + "/"),
                                File(command, "(defun c:" + std::string(tag) + " () (princ))\r\n")};
  if (shape.withLoader) entries.push_back(File("Pelk/Pelk.lsp", "(princ \"Pelk " + std::string(tag) + "\")\r\n"));
  if (shape.withFileList) {
    // Backslash paths, one per CRLF-ended line, naming the command, its folder, the loader and the
    // revision file, even when withLoader left the loader out.
    entries.push_back(File("Pelk/files", "\\Pelk\\" + std::string(tag) + "\\command.lsp\r\n\\Pelk\\" + tag +
                                             "\\\r\n\\Pelk\\Pelk.lsp\r\n\\Pelk\\revision\r\n"));
  }
  MakeZip(folder.Native("Pelk.zip"), entries);
  // Written without a line end, e.g. "12", unlike Pelk/revision inside the zip.
  PublishRevisionText(std::to_string(revision));
}

void UpdateServer::PublishRevisionText(const std::string& text) { folder.Write("revision", text); }

std::string UpdateServer::QuestionDetails() const {
  return "\n\nDownload: " + URLDownloadToFile::DescribeSize(folder.Read("Pelk.zip").size());
}

int UpdateServer::RequestsFor(const std::string& path, const std::string& method) const {
  int count = 0;
  for (const loopback::ReceivedRequest& request : server.requests()) {
    // The bool adds 0 or 1, and the target must match exactly.
    count += request.target == path && (method.empty() || request.method == method);
  }
  return count;
}

}  // namespace pelk::test
