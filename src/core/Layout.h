#pragma once

#include <string>

#include "platform/LauncherFiles.h"

// Names and addresses of the add-on's installation and of its repository.
// Paths are joined with backslashes exactly as written here; nothing is
// normalised.
namespace pelk::layout {

inline const std::string kProduct = "Pelk";
inline const std::string kAcadImageName = "acad.exe";

// {Repo}: the update host followed by the repository path, no trailing slash.
inline std::string RepoFromHost(const std::string& updateHost) {
  return updateHost + "/vault/repository/" + kProduct;
}

inline std::string AcadExe(const std::string& app) { return app + "\\acad.exe"; }
inline std::string RevisionFile(const std::string& app) { return app + "\\" + kProduct + "\\" + "revision"; }
inline std::string FileList(const std::string& app) { return app + "\\" + kProduct + "\\files"; }
inline std::string AddonFolder(const std::string& app) { return app + "\\" + kProduct; }
inline std::string AddonFolderContent(const std::string& app) { return app + "\\" + kProduct + "\\*"; }
inline std::string AddonLoader(const std::string& app) { return app + "\\" + kProduct + "\\" + kProduct + ".lsp"; }
inline std::string SupportFolder(const std::string& app) { return app + "\\Support\\"; }
inline std::string SupportLoader(const std::string& app) { return app + "\\Support\\" + kProduct + ".lsp"; }
inline std::string StartupScript(const std::string& app) { return app + "\\Support\\acad.lsp"; }
inline std::string LocalPackage(const std::string& app) { return app + "\\" + kProduct + ".zip"; }
inline std::string UnpackTarget(const std::string& app) { return app + "\\"; }
// The log kept for support, and the older one it is rotated to.
inline std::string SupportLogFile(const std::string& app) { return app + "\\" + std::string(kSupportLogName); }
inline std::string OlderSupportLogFile(const std::string& app) {
  return app + "\\" + std::string(kOlderSupportLogName);
}

inline std::string ServerRevisionUrl(const std::string& repo) { return repo + "/" + "revision"; }
inline std::string PackageUrl(const std::string& repo) { return repo + "/" + kProduct + ".zip"; }
inline std::string PackageSignatureUrl(const std::string& repo) { return PackageUrl(repo) + ".minisig"; }
inline std::string TermsUrl(const std::string& repo) { return repo + "/terms.html"; }
inline std::string DocumentationUrl(const std::string& repo) { return repo + "/index.html"; }
inline std::string ReleaseNotesUrl(const std::string& repo) { return repo + "/notes.txt"; }

}  // namespace pelk::layout
