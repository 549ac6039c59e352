#pragma once

#include <string>
#include <vector>

#include "platform/PublishingFiles.h"

namespace pelk::publish {

// The checked content of an add-on folder: its files and folders, sorted by
// path.
struct AddonContent {
  std::vector<TreeEntry> entries;
  std::uint64_t bytes = 0;
};

// Lists folder and checks it as the content of {App}\Pelk: it holds Pelk.lsp,
// no link or other special file, no name that is not valid UTF-8 (the
// package stores names as UTF-8), no name that Windows refuses, no two names
// that differ only in letter case (one folder on Windows), and none of the
// files the package makes itself (revision, files). Throws RuntimeError
// kPublishRefused naming the folder and the first offending path.
AddonContent CheckAddonFolder(PublishingFiles& files, const std::string& folder);

// The file list of a package with this content, in the order removal needs
// it: \Pelk\revision first (so that an interrupted removal leaves "not
// installed"), then each folder's files followed by its sub-folders, every
// sub-folder after its content, backslashes, a leading backslash, CR LF.
std::string MakeFileList(const AddonContent& content);

}  // namespace pelk::publish
