// The file list of a downloaded package, walked by DeleteListedFiles over a
// real installation in a throw-away folder. Whatever the list says, nothing
// outside the AutoCAD folder may be touched: the guarded file system stops
// the run before it would be, and the files beside the folder are checked.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSandbox.h"
#include "files/DeleteListedFiles.h"

namespace {

using pelk::fuzz::Check;
using pelk::fuzz::WriteFile;

constexpr char kBeside[] = "kept beside the AutoCAD folder";

void LayOutInstallation(const std::filesystem::path& app) {
  for (const char* folder : {"Support", "Pelk/sub/deeper", "Pelk/empty"}) {
    std::filesystem::create_directories(app / folder);
  }
  for (const char* file : {"acad.exe", "pelk-launcher", "Support/acad.lsp", "Support/Pelk.lsp",
                           "Pelk/Pelk.lsp", "Pelk/revision", "Pelk/.hidden", "Pelk/sub/a.lsp",
                           "Pelk/sub/deeper/b.lsp", "Pelk/a*b?.lsp"}) {
    WriteFile(app / file, file);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path root = pelk::fuzz::FreshFolder("file-list");
  const std::filesystem::path app = root / "AutoCAD";
  LayOutInstallation(app);
  WriteFile(root / "beside.txt", kBeside);
  std::filesystem::create_directories(root / "AutoCAD2");
  WriteFile(root / "AutoCAD2" / "beside.txt", kBeside);
  WriteFile(app / "Pelk" / "files", std::string_view(reinterpret_cast<const char*>(data), size));

  pelk::fuzz::GuardedFileSystem files(app);
  const pelk::Flag result = pelk::modVarious::DeleteListedFiles(files, app.string(), app.string() + "\\Pelk\\files");

  Check(result == pelk::kTrue || result == pelk::kFalse, "the result is not a flag");
  Check(pelk::fuzz::ReadFile(root / "beside.txt") == kBeside, "a file beside the AutoCAD folder changed");
  Check(pelk::fuzz::ReadFile(root / "AutoCAD2" / "beside.txt") == kBeside,
        "a file in a folder whose name starts like the AutoCAD folder changed");
  return 0;
}
