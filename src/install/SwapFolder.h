#pragma once

#include <string>

namespace pelk {

// Where an update keeps its work, inside its staging folder (see
// StagedPackage): everything the next start needs to finish or undo it.
struct SwapFolder {
  std::string app;     // {App}
  std::string folder;  // the staging folder, without a trailing backslash

  // The unpacked package, with a trailing backslash.
  std::string Tree() const { return folder + "\\tree\\"; }
  // The package's revision file, held back until everything else is in
  // place; once it has left for {App}\Pelk\revision the update stands.
  std::string HeldRevision() const { return folder + "\\revision"; }
  // What the update moved aside, each at its path relative to {App}.
  std::string Backup() const { return folder + "\\backup"; }
  // The paths the update adds to {App}, one a line as in a file list.
  std::string Journal() const { return folder + "\\journal"; }
  // There once nothing of the old installation stands in the new one's way.
  std::string MovingIn() const { return folder + "\\moving-in"; }
  // A copy of the start-up script as it was, once the load line may be
  // written.
  std::string StartupScriptCopy() const { return folder + "\\acad.lsp.backup"; }
};

}  // namespace pelk
