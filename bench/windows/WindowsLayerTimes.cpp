// The Windows layer's own work, timed inside one process so that Wine's
// start-up is left out; wine_bench runs it under Wine beside the Linux tools.
// Prints its figure in seconds:
//   windows_layer_times download <url> <file>
//       one download of url into file
//   windows_layer_times extract <zip> <folder>
//       one extraction into folder as it stands
//   windows_layer_times query <image name> <queries>
//       one process query, the mean of queries
// Exits 1, saying why, when the work fails, and 2 on a wrong command line.
#include <cstdint>
#include <cstdio>
#include <exception>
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

double Download(const std::string& url, const std::string& file) {
  return pelk::bench::Seconds([&] {
    const std::int32_t code = pelk::HttpClient::Default().DownloadToFile(url, file);
    if (code != 0) throw std::runtime_error("download of " + url + " failed: " + std::to_string(code));
  });
}

double Extract(std::string archive, const std::string& folder) {
  pelk::bench::NoPause noPause;
  return pelk::bench::Seconds([&] {
    pelk::modZip::ExtractArchive(pelk::ZipExtractor::Default(), noPause, archive, folder,
                                 [](std::uint64_t, std::uint64_t) {});
  });
}

double Query(const std::string& imageName, int queries) {
  const double all = pelk::bench::Seconds([&] {
    for (int i = 0; i < queries; ++i) pelk::modVarious::IsProcessRunning(pelk::ProcessTable::Default(), imageName);
  });
  return all / queries;
}

double Figure(const std::vector<std::string>& words) {
  const std::string& work = words[0];
  if (work == "download" && words.size() == 3) return Download(words[1], words[2]);
  if (work == "extract" && words.size() == 3) return Extract(words[1], words[2]);
  if (work == "query" && words.size() == 3) return Query(words[1], std::stoi(words[2]));
  throw std::invalid_argument("usage: windows_layer_times download|extract|query ...");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  try {
    std::printf("%.6f\n", Figure({argv + 1, argv + argc}));
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "windows_layer_times: %s\n", error.what());
    return 1;
  }
  return 0;
}
