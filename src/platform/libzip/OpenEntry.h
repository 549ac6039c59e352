#pragma once

#include <memory>
#include <zip.h>

namespace pelk {

struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
// An archive entry opened for reading, closed when it goes away.
using OpenEntry = std::unique_ptr<zip_file_t, EntryCloser>;

}  // namespace pelk
