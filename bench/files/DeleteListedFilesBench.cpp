/*
 * Times DeleteListedFiles against xargs with rm -f and rmdir, removing the same tree of 500
 * folders with 20 files each. DescribeTree builds three texts from one pair of loops: the package
 * list, the native file paths and the native folder paths. This way both sides remove exactly the
 * same entries. MakeTree writes the tree and the list again before every timed run and is not
 * counted. Alternate takes turns at going first, and the medians are printed against a time goal
 * of 1.2.
 */
#include "DeleteListedFilesBench.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/DeleteListedFiles.h"
#include "shell/BenchProcess.h"
#include "support/BenchTiming.h"
#include "support/TempDir.h"

namespace pelk::bench {
namespace {

constexpr int kFolders = 500;
constexpr int kFilesPerFolder = 20;
// An odd count, so the median is one real run.
constexpr int kRuns = 9;

struct Tree {
  std::string list;         // the file list, as a package carries it
  std::string nativeFiles;  // the same files, one native path a line, for xargs
  // Holds one native folder path a line, for rmdir.
  std::string nativeFolders;
};

std::string FolderName(int folder) { return "lib" + std::to_string(folder); }
std::string FileName(int file) { return "part" + std::to_string(file) + ".lsp"; }

Tree DescribeTree(const std::filesystem::path& app) {
  Tree tree;
  for (int folder = 0; folder < kFolders; ++folder) {
    // Listed paths start with a backslash, and a folder's own entry ends with one.
    const std::string listed = "\\Pelk\\" + FolderName(folder) + "\\";
    const std::filesystem::path native = app / "Pelk" / FolderName(folder);
    for (int file = 0; file < kFilesPerFolder; ++file) {
      // List lines end in CR LF, and each folder's entry comes after its 20 files.
      tree.list += listed + FileName(file) + "\r\n";
      tree.nativeFiles += (native / FileName(file)).string() + "\n";
    }
    tree.list += listed + "\r\n";
    tree.nativeFolders += native.string() + "\n";
  }
  return tree;
}

void MakeTree(const test::TempDir& scratch, const Tree& tree) {
  for (int folder = 0; folder < kFolders; ++folder) {
    for (int file = 0; file < kFilesPerFolder; ++file) {
      scratch.Write("App/Pelk/" + FolderName(folder) + "/" + FileName(file), "(princ)\r\n");
    }
  }
  // The list goes inside the tree, at the path handed to DeleteListedFiles.
  scratch.Write("App/Pelk/files", tree.list);
}

}  // namespace

void BenchDeleteListedFiles() {
  test::TempDir scratch;
  const Tree tree = DescribeTree(scratch.Native("App"));
  scratch.Write("files.txt", tree.nativeFiles);
  scratch.Write("folders.txt", tree.nativeFolders);
  // DeleteListedFiles is given a backslash-joined path, as a package's paths are written, while
  // the tools read native paths.
  const std::string logicApp = scratch.path() + "\\App";
  // -d '\n' takes each line whole. Because of &&, rmdir runs only when rm has succeeded, since the
  // folders must already be empty.
  const std::string command = "xargs -d '\\n' rm -f < '" + scratch.Native("files.txt").string() +
                              "' && xargs -d '\\n' rmdir < '" + scratch.Native("folders.txt").string() + "'";

  const auto makeTree = [&] { MakeTree(scratch, tree); };
  const auto ours = [&] {
    // Any result but kTrue throws, which stops the benchmark instead of timing an unfinished
    // deletion.
    if (modVarious::DeleteListedFiles(FileSystem::Default(), logicApp, logicApp + "\\Pelk\\files") != kTrue) {
      throw std::runtime_error("DeleteListedFiles did not finish the list");
    }
  };
  // figures[0] is ours and figures[1] is the tool's, matching the order of the contenders.
  const std::vector<Summary> figures = Alternate(
      {[&] { return Timed(makeTree, ours); }, [&] { return Timed(makeTree, [&] { Run(command); }); }}, kRuns);
  PrintTimeComparison(std::to_string(kFolders * kFilesPerFolder) + " files in " + std::to_string(kFolders) +
                          " folders; median (least-most) of " + std::to_string(kRuns) +
                          " alternating rounds, ours in this process, the tools processes of their own",
                      figures[0], figures[1], "xargs rm -f + rmdir", 1.2);
}

}  // namespace pelk::bench
