/*
 * Makes an archive name end in ".ZIP", hands it to the ZipExtractor, and then pauses for one
 * second; any throw from the extractor skips the pause.
 */
#include "files/modZip.h"

#include <algorithm>
#include <cctype>

namespace pelk::modZip {
namespace {

constexpr int kPauseAfterExtractionMs = 1000;
constexpr std::size_t kEndingLength = 4;

std::string UpperLastFour(const std::string& text) {
  // The min keeps substr in range for short names: "ab" yields "AB", which never equals ".ZIP".
  std::string ending = text.substr(text.size() - std::min(text.size(), kEndingLength));
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return ending;
}

}  // namespace

void ExtractArchive(ZipExtractor& zip, Pause& pause, std::string& archivePath,
                    const std::string& targetFolder, const EntryProgress& progress) {
  if (archivePath.empty() || targetFolder.empty()) return;
  // "pack.zip" stays as it is, while "pack" becomes "pack.ZIP".
  if (UpperLastFour(archivePath) != ".ZIP") archivePath += ".ZIP";
  zip.Extract(archivePath, targetFolder, progress);
  pause.Sleep(kPauseAfterExtractionMs);
}

}  // namespace pelk::modZip
