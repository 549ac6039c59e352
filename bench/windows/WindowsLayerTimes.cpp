// The Windows layer's own work, timed inside one process so that Wine's
// start-up is left out; wine_bench runs it under Wine beside the Linux tools.
// Prints its figures in seconds, one a line:
//   windows_layer_times download <url> <file> <runs>
//       the best of runs downloads of url into file
//   windows_layer_times extract <zip> <folder> <runs>
//       the best of runs extractions into an empty folder, then over the files
//       they left there
//   windows_layer_times query <image name> <queries>
//       one process query, the mean of queries
// Exits 1, saying why, when the work fails, and 2 on a wrong command line.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/modZip.h"
#include "platform/HttpClient.h"
#include "platform/ProcessTable.h"
#include "platform/ZipExtractor.h"
#include "support/BenchTiming.h"
#include "sysquery/IsProcessRunning.h"

namespace {

using pelk::bench::BestOf;

double Download(const std::string& url, const std::filesystem::path& file, int runs) {
  return BestOf(runs, [&] { std::filesystem::remove(file); }, [&] {
    const std::int32_t code = pelk::HttpClient::Default().DownloadToFile(url, file.string());
    if (code != 0) throw std::runtime_error("download of " + url + " failed: " + std::to_string(code));
  });
}

std::vector<double> Extract(const std::filesystem::path& archive, const std::filesystem::path& folder, int runs) {
  pelk::bench::NoPause noPause;
  const auto extract = [&] {
    std::string archivePath = archive.string();
    pelk::modZip::ExtractArchive(pelk::ZipExtractor::Default(), noPause, archivePath, folder.string(),
                                 [](std::uint64_t, std::uint64_t) {});
  };
  const double intoEmpty = BestOf(runs, [&] { pelk::bench::EmptyFolder(folder); }, extract);
  return {intoEmpty, BestOf(runs, [] {}, extract)};
}

double Query(const std::string& imageName, int queries) {
  const double all = pelk::bench::Seconds([&] {
    for (int i = 0; i < queries; ++i) pelk::modVarious::IsProcessRunning(pelk::ProcessTable::Default(), imageName);
  });
  return all / queries;
}

std::vector<double> Figures(const std::vector<std::string>& words) {
  const std::string& work = words[0];
  if (work == "download" && words.size() == 4) return {Download(words[1], words[2], std::stoi(words[3]))};
  if (work == "extract" && words.size() == 4) return Extract(words[1], words[2], std::stoi(words[3]));
  if (work == "query" && words.size() == 3) return {Query(words[1], std::stoi(words[2]))};
  throw std::invalid_argument("usage: windows_layer_times download|extract|query ...");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  try {
    for (const double seconds : Figures({argv + 1, argv + argc})) std::printf("%.6f\n", seconds);
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "windows_layer_times: %s\n", error.what());
    return 1;
  }
  return 0;
}
