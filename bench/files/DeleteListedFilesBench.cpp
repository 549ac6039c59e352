#include "DeleteListedFilesBench.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "BenchSupport.h"
#include "files/DeleteListedFiles.h"

namespace pelk::bench {
namespace {

constexpr int kFolders = 500;
constexpr int kFilesPerFolder = 20;
constexpr int kRuns = 5;

struct Tree {
  std::string list;          // the file list, as a package carries it
  std::string nativeFiles;   // the same files, one native path a line, for xargs
  std::string nativeFolders;
};

std::string FolderName(int folder) { return "lib" + std::to_string(folder); }
std::string FileName(int file) { return "part" + std::to_string(file) + ".lsp"; }

Tree DescribeTree(const std::filesystem::path& app) {
  Tree tree;
  for (int folder = 0; folder < kFolders; ++folder) {
    const std::string listed = "\\Pelk\\" + FolderName(folder) + "\\";
    const std::filesystem::path native = app / "Pelk" / FolderName(folder);
    for (int file = 0; file < kFilesPerFolder; ++file) {
      tree.list += listed + FileName(file) + "\r\n";
      tree.nativeFiles += (native / FileName(file)).string() + "\n";
    }
    tree.list += listed + "\r\n";
    tree.nativeFolders += native.string() + "\n";
  }
  return tree;
}

void MakeTree(const std::filesystem::path& app, const Tree& tree) {
  for (int folder = 0; folder < kFolders; ++folder) {
    const std::filesystem::path native = app / "Pelk" / FolderName(folder);
    std::filesystem::create_directories(native);
    for (int file = 0; file < kFilesPerFolder; ++file) {
      WriteBytes(native / FileName(file), "(princ)\r\n");
    }
  }
  WriteBytes(app / "Pelk" / "files", tree.list);
}

}  // namespace

void BenchDeleteListedFiles() {
  ScratchFolder scratch;
  const std::filesystem::path app = scratch.path() / "App";
  const Tree tree = DescribeTree(app);
  WriteBytes(scratch.path() / "files.txt", tree.nativeFiles);
  WriteBytes(scratch.path() / "folders.txt", tree.nativeFolders);
  const std::string logicApp = scratch.path().string() + "\\App";
  const std::string command = "xargs -d '\\n' rm -f < '" + (scratch.path() / "files.txt").string() +
                              "' && xargs -d '\\n' rmdir < '" + (scratch.path() / "folders.txt").string() +
                              "'";

  const double ours = MedianSeconds(kRuns, [&] { MakeTree(app, tree); }, [&] {
    if (modVarious::DeleteListedFiles(FileSystem::Default(), logicApp, logicApp + "\\Pelk\\files") != kTrue) {
      throw std::runtime_error("DeleteListedFiles did not finish the list");
    }
  });
  const double baseline = MedianSeconds(
      kRuns, [&] { MakeTree(app, tree); }, [&] { RunShell(command); });

  std::printf("%d files in %d folders\n", kFolders * kFilesPerFolder, kFolders);
  PrintComparison("DeleteListedFiles", ours, "xargs rm -f + rmdir", baseline, 1.2);
}

}  // namespace pelk::bench
