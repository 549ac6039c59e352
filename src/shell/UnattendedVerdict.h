#pragma once

namespace pelk {

// The unattended launcher's exit codes.
namespace exit_code {
inline constexpr int kDone = 0;             // done, or nothing to do
inline constexpr int kFailed = 1;           // failed; the installation may have changed
inline constexpr int kUsage = 2;            // the arguments make no request
inline constexpr int kRefused = 3;          // refused or failed; the installation is unchanged
inline constexpr int kBusy = 4;             // another launcher or AutoCAD is running
inline constexpr int kUpdateAvailable = 10;  // --check: the server offers another revision
}  // namespace exit_code

// How an unattended run ends, as what it met tells. The first outcome met
// stays, but a failure outweighs everything.
class UnattendedVerdict {
 public:
  void Note(int exitCode) {
    if (code_ == exit_code::kDone || exitCode == exit_code::kFailed) code_ = exitCode;
  }
  int code() const { return code_; }

 private:
  int code_ = exit_code::kDone;
};

}  // namespace pelk
