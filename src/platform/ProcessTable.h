#pragma once

#include <functional>
#include <string>

namespace pelk {

// The running processes of the local machine.
class ProcessTable {
 public:
  virtual ~ProcessTable() = default;
  static ProcessTable& Default();

  // Calls visit with the image name of each running process (the file name
  // it was started under, without folder) until visit returns true. Returns
  // whether a visit returned true. Throws RuntimeError when the table cannot
  // be read.
  virtual bool FindImageName(const std::function<bool(const std::string&)>& visit) = 0;
};

}  // namespace pelk
