/*
 * Builds a package from a checked add-on folder and publishes it into a repository folder,
 * together with its signature, the given pages and the revision file, all through one
 * RepositoryUpdate. BuildAndPublish first runs every check that writes nothing: the add-on
 * content, the revision against the published one, the pages and the secret key. It then stages
 * each repository file and fills the temporary files, checks and signs the package, and commits
 * last. The order of the Stage calls is the order in which Commit renames the files into place. A
 * throw before Commit leaves the repository's files as they were.
 */
#include <algorithm>
#include <ostream>

#include "core/Revision.h"
#include "platform/ErrorNumbers.h"
#include "platform/RuntimeError.h"
#include "publish/AddonContent.h"
#include "publish/Commands.h"
#include "publish/Hex.h"
#include "publish/RepositoryPages.h"
#include "publish/RepositoryUpdate.h"
#include "sign/MinisignSignature.h"

namespace pelk::publish {
namespace {

// Folder entries end in a slash and carry no content, and the revision file and the file list are
// given as text. Each add-on file is read from its path under addonFolder, so the entry
// "lib/a.lsp" becomes "Pelk/lib/a.lsp", read from addonFolder/lib/a.lsp.
std::vector<ArchiveInput> PackageEntries(const AddonContent& content, const std::string& addonFolder,
                                         std::int32_t revision) {
  std::vector<ArchiveInput> entries{{"Pelk/", "", ""},
                                    {"Pelk/revision", "", std::to_string(revision) + "\r\n"},
                                    {"Pelk/files", "", MakeFileList(content)}};
  for (const TreeEntry& entry : content.entries) {
    if (entry.kind == TreeEntry::Kind::kFolder) {
      entries.push_back({"Pelk/" + entry.path + "/", "", ""});
    } else {
      entries.push_back({"Pelk/" + entry.path, addonFolder + "/" + entry.path, ""});
    }
  }
  // The three generated entries are sorted into place among the add-on's entries by byte order. A
  // folder name such as "Pelk/x/" sorts before its content "Pelk/x/a" because it is a prefix of
  // it.
  std::sort(entries.begin(), entries.end(),
            [](const ArchiveInput& a, const ArchiveInput& b) { return a.name < b.name; });
  return entries;
}

// The repository folder must exist in every case. A missing revision file or --force skips the
// comparison, so a damaged revision file is refused only without --force. Example: with 12
// published, a request for 12 or 11 is refused and 13 passes.
void CheckAboveThePublished(Tools tools, const BuildRequest& request) {
  if (!tools.files.IsFolder(request.repoFolder)) {
    throw RuntimeError(err::kPublishRefused, "Open repository folder '" + request.repoFolder + "': not an existing folder");
  }
  const std::string revisionPath = request.repoFolder + "/revision";
  const std::optional<std::string> published = tools.files.ReadSmallFile(revisionPath, 64);
  if (!published || request.force) return;
  const std::int32_t current = ParsePublishedRevision(*published, "'" + revisionPath + "'");
  if (request.revision <= current) {
    throw RuntimeError(err::kPublishRefused,
                       "Publish revision " + std::to_string(request.revision) + " in '" + request.repoFolder +
                           "': revision " + std::to_string(current) +
                           " is published there; give a higher number, or --force to publish it anyway");
  }
}

}  // namespace

void BuildAndPublish(Tools tools, const BuildRequest& request, std::ostream& out) {
  const AddonContent content = CheckAddonFolder(tools.files, request.addonFolder);
  CheckAboveThePublished(tools, request);
  const std::vector<RepositoryPage> pages =
      ReadRepositoryPages(tools.files, request.notesPath, request.termsPath, request.docsPath);
  const minisign::SecretKey key =
      minisign::OpenSecretKeyFile(request.secretKeyText, request.password, tools.crypto, "the secret key");

  // From here on, the repository is written only through temporary files, and update's destructor
  // deletes them if anything below throws.
  RepositoryUpdate update(tools.files, request.repoFolder);
  const std::string package = update.Stage("Pelk.zip");
  const std::string signature = update.Stage("Pelk.zip.minisig");
  for (const RepositoryPage& page : pages) tools.files.WriteFile(update.Stage(page.name), page.bytes);
  // The revision is staged last, so Commit puts it in place after the package, the signature and
  // the pages.
  const std::string revision = update.Stage("revision");
  tools.writer.Write(package, PackageEntries(content, request.addonFolder, request.revision));
  // An empty trusted comment is passed because the package is not signed yet.
  RequireSoundPackage(tools.zip, package, request.revision, "");
  // The trusted comment is, for example, "Pelk revision 13, " followed by the request's date.
  const std::string comment = "Pelk revision " + std::to_string(request.revision) + ", " + request.date;
  const minisign::Signature signed_ = minisign::SignFile(package, key, comment, tools.crypto);
  // A key that signs but does not verify (a damaged unencrypted key file)
  // must not reach the repository.
  minisign::VerifyFileSignature(signed_, minisign::PublicKeyOf(key), package, tools.crypto, package);
  tools.files.WriteFile(signature, minisign::FormatSignatureFile(signed_, "signature from pelk-publish secret key"));
  // This file gets no line break, while Pelk/revision in the package ends in CR LF;
  // ParsePublishedRevision accepts both.
  tools.files.WriteFile(revision, std::to_string(request.revision));
  // package is the temporary path, which Commit renames away, so its size and hash are read before
  // Commit.
  const std::uint64_t packageBytes = tools.files.FileSize(package);
  const std::string sha256 = Hex(tools.crypto.HashFileSha256(package));
  update.Commit();

  // Only files are counted, not folders; the summary names the revision file and the file list
  // separately.
  const auto files = std::count_if(content.entries.begin(), content.entries.end(),
                                   [](const TreeEntry& entry) { return entry.kind == TreeEntry::Kind::kFile; });
  out << "Published revision " << FormatRevision(request.revision) << " in " << request.repoFolder << "\n"
      << "  files:     " << files << " of the add-on (" << content.bytes << " bytes) + revision and file list\n"
      << "  Pelk.zip:  " << packageBytes << " bytes, SHA-256 " << sha256 << "\n"
      << "  signature: key id " << minisign::FormatKeyId(key.id) << ", trusted comment \"" << comment << "\"\n";
  for (const RepositoryPage& page : pages) out << "  " << page.name << ": " << page.bytes.size() << " bytes\n";
}

}  // namespace pelk::publish
