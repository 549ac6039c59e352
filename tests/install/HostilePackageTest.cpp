/*
 * Checks that Install / Update refuses packages that are damaged, incomplete or would write where
 * Pelk's files do not belong, and installs those that pass. Each case builds its package from
 * UpdateScene's sound package by adding, dropping or replacing entries, or publishes raw bytes,
 * then runs the update through the scene and checks the boxes and the folders. Refusals share
 * ExpectRefusedAndNothingChanged, which takes listings of the AutoCAD folder and the folder beside
 * it, and the time of a file just outside, before the run and compares them after. Other suites
 * cover what the installed file list lets a new revision replace, a kept folder, and unusable
 * support folders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "UpdateScene.h"
#include "files/TreeListing.h"
#include "platform/LauncherFiles.h"
#include "support/ZipMaker.h"
#include "support/SymbolicLink.h"

namespace pelk {
namespace {

using test::File;
using test::Folder;
using test::UpdateScene;
using test::ZipEntry;

// Takes entries by value so the caller's vector stays as it is; more goes after them, so the sound
// package's entries stay first.
std::vector<ZipEntry> Plus(std::vector<ZipEntry> entries, const std::vector<ZipEntry>& more) {
  entries.insert(entries.end(), more.begin(), more.end());
  return entries;
}

std::vector<ZipEntry> With(const std::vector<ZipEntry>& extra) { return Plus(UpdateScene::SoundPackage(), extra); }

// Drops every entry whose name is exactly name; names are compared byte for byte, so a spelling
// such as "Pelk//sub/a.lsp" would not be removed for "Pelk/sub/a.lsp".
std::vector<ZipEntry> Without(const std::string& name) {
  std::vector<ZipEntry> entries = UpdateScene::SoundPackage();
  std::erase_if(entries, [&](const ZipEntry& entry) { return entry.name == name; });
  return entries;
}

// The new Pelk/files goes at the end of the entries, after the rest of the sound package.
std::vector<ZipEntry> WithFileList(const std::string& list) {
  std::vector<ZipEntry> entries = Without("Pelk/files");
  entries.push_back(File("Pelk/files", list));
  return entries;
}

std::vector<ZipEntry> WithRevisionFile(const std::string& text) {
  std::vector<ZipEntry> entries = Without("Pelk/revision");
  entries.push_back(File("Pelk/revision", text));
  return entries;
}

// Writes the archive in a scratch folder and reads its bytes back, for cases that publish or alter
// raw bytes.
std::string ZipBytes(const std::vector<ZipEntry>& entries) {
  test::TempDir scratch;
  test::MakeZip(scratch.Native("p.zip"), entries);
  return scratch.Read("p.zip");
}

// a.lsp is stored uncompressed so its text appears as it is in the archive; XOR with 0x20 turns
// the first 's' of "stored as it is" into 'S', so the archive still opens but the entry's data no
// longer matches its check.
std::string WithDamagedData() {
  std::vector<ZipEntry> entries = Without("Pelk/sub/a.lsp");
  entries.push_back(test::StoredFile("Pelk/sub/a.lsp", "(princ \"stored as it is\")"));
  std::string bytes = ZipBytes(entries);
  bytes[bytes.find("stored as it is")] ^= 0x20;
  return bytes;
}

// The unsafe entry comes after the sound package and 50,000 empty stored files, so the check has
// to go through the whole long list of entries to reach it.
std::vector<ZipEntry> WithManyEntriesAndOneUnsafeLast() {
  std::vector<ZipEntry> entries = UpdateScene::SoundPackage();
  for (int i = 0; i < 50000; ++i) entries.push_back(test::StoredFile("Pelk/many/f" + std::to_string(i), ""));
  entries.push_back(File("../x", "x"));
  return entries;
}

// When what is at path was last changed; nothing when nothing is there.
std::optional<std::filesystem::file_time_type> ChangedAt(const std::filesystem::path& path) {
  // The error_code overload reports a missing path instead of throwing, which becomes nullopt.
  std::error_code missing;
  const auto time = std::filesystem::last_write_time(path, missing);
  if (missing) return std::nullopt;
  return time;
}

// Runs Install / Update and expects boxCount boxes, the last like refusal
// with its text starting as refusal's does, and nothing changed in the
// AutoCAD folder or beside it.
void ExpectRefusedAndNothingChanged(UpdateScene& scene, std::size_t boxCount, const test::ShownBox& refusal) {
  // Listings taken before the run, to compare with those after it.
  const auto app = scene.App();
  const auto beside = scene.Beside();
  // Entries that climb out land in the shared temporary folder, where
  // another program may keep an "x" of its own.
  const std::filesystem::path climbedOut = std::filesystem::path(scene.app.path()).parent_path() / "x";
  // Only a change matters: an "x" that was already there, or absent, before the run is compared
  // with itself afterwards.
  const std::optional<std::filesystem::file_time_type> climbedOutBefore = ChangedAt(climbedOut);

  const std::vector<test::ShownBox> boxes = scene.RunUpdate(FileSystem::Default());

  // ASSERT so back() is never read when no box was shown; the boxes before the refusal are the
  // update question.
  ASSERT_EQ(boxes.size(), boxCount) << ::testing::PrintToString(boxes);
  EXPECT_EQ(boxes.back().title, refusal.title);
  EXPECT_EQ(boxes.back().style, refusal.style);
  // rfind from position 0 can only match at the start, so this checks that refusal.text is a
  // prefix of the shown text; cases give only the fixed start of a text whose end they leave open.
  EXPECT_EQ(boxes.back().text.rfind(refusal.text, 0), 0u) << boxes.back().text;
  EXPECT_EQ(scene.App(), app);
  EXPECT_EQ(scene.Beside(), beside);
  EXPECT_EQ(ChangedAt(climbedOut), climbedOutBefore) << climbedOut;
}

// One refused package: publish puts it on the scene's server, box is the expected start of the
// refusal text, and plantsLinks marks cases that need symbolic links on the test machine.
struct HostileCase {
  const char* name;
  std::function<void(UpdateScene& scene)> publish;
  std::string box;  // the start of the box's text
  bool plantsLinks = false;
};
// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

void Entries(UpdateScene& scene, const std::vector<ZipEntry>& entries) { scene.Publish(entries); }

// The cases cover archives that cannot be read, names that reach outside the AutoCAD folder or are
// links, missing or wrong revision and loader files, names with a colon, a trailing dot or the
// form of a short name, file-list lines naming what is not Pelk's or not in the package, obstacles
// already in the AutoCAD folder, and replacements of files the installed list does not name.
const HostileCase kHostileCases[] = {
    {"damaged_data", [](UpdateScene& s) { s.PublishBytes(WithDamagedData()); },
     "The downloaded package is damaged: Pelk/sub/a.lsp fails its check."},
    {"truncated", [](UpdateScene& s) {
       // Half of a valid archive; the end of a ZIP, where a reader looks for its directory, is cut
       // off.
       const std::string bytes = ZipBytes(UpdateScene::SoundPackage());
       s.PublishBytes(bytes.substr(0, bytes.size() / 2));
     },
     "The downloaded package is damaged: it is no ZIP archive that can be opened."},
    {"empty", [](UpdateScene& s) { s.PublishBytes(""); }, "The downloaded package is"},
    {"no_zip_at_all", [](UpdateScene& s) { s.PublishBytes(std::string(5000, '\0')); },
     "The downloaded package is damaged: it is no ZIP archive that can be opened."},
    {"climbs_out", [](UpdateScene& s) { Entries(s, With({File("../x", "x")})); },
     "The downloaded package is unsafe: ../x lies outside the AutoCAD folder."},
    {"climbs_out_from_inside", [](UpdateScene& s) { Entries(s, With({File("Pelk/../../x", "x")})); },
     "The downloaded package is unsafe: Pelk/../../x lies outside the AutoCAD folder."},
    {"drive_letter", [](UpdateScene& s) { Entries(s, With({File("C:\\x", "x")})); },
     "The downloaded package is unsafe: C:\\x lies outside the AutoCAD folder."},
    {"absolute", [](UpdateScene& s) { Entries(s, With({File("/tmp/x", "x")})); },
     "The downloaded package is unsafe: /tmp/x lies outside the AutoCAD folder."},
    {"symbolic_link", [](UpdateScene& s) {
       // The link points at a file beside the AutoCAD folder; if it were followed, the Beside()
       // comparison would see the change.
       Entries(s, With({test::SymbolicLink("Pelk/link", s.beside.Native("victim.txt").string())}));
     },
     "The downloaded package is unsafe: Pelk/link is a symbolic link."},
    {"duplicate_entries", [](UpdateScene& s) { Entries(s, With({File("Pelk//sub/a.lsp", "again")})); },
     "The downloaded package is damaged: Pelk//sub/a.lsp appears twice."},
    {"fifty_thousand_entries", [](UpdateScene& s) { Entries(s, WithManyEntriesAndOneUnsafeLast()); },
     "The downloaded package is unsafe: ../x lies outside the AutoCAD folder."},
    {"name_of_300_characters",
     [](UpdateScene& s) { Entries(s, With({File("Pelk/" + std::string(300, 'n'), "x")})); },
     "The downloaded package is unsafe: Pelk/nnn"},
    {"path_longer_than_the_file_system_takes", [](UpdateScene& s) {
       // Twenty parts of 250 characters: each name stays under 256 but the whole path is 5 + 20 ×
       // 251 + 1 = 5026 characters; only the start of the box is fixed because the rest comes from
       // the unpacking error.
       std::string name = "Pelk/";
       for (int i = 0; i < 20; ++i) name += std::string(250, 'n') + "/";
       Entries(s, With({File(name + "x", "x")}));
     },
     "The downloaded package could not be unpacked: "},
    {"no_revision_file", [](UpdateScene& s) { Entries(s, Without("Pelk/revision")); },
     "The downloaded package is incomplete: it holds no Pelk/revision."},
    {"revision_as_a_folder", [](UpdateScene& s) {
       // A folder at the revision's path does not count as the revision file.
       std::vector<ZipEntry> entries = Without("Pelk/revision");
       entries.push_back(Folder("Pelk/revision/"));
       Entries(s, entries);
     },
     "The downloaded package is incomplete: it holds no Pelk/revision."},
    {"no_loader", [](UpdateScene& s) { Entries(s, Without("Pelk/Pelk.lsp")); },
     "The downloaded package is incomplete: it holds no Pelk/Pelk.lsp."},
    {"revision_line_is_no_number", [](UpdateScene& s) { Entries(s, WithRevisionFile("five\r\n5\r\n")); },
     "The downloaded package is damaged: Pelk/revision holds no valid revision number."},
    {"revision_beyond_32_bits", [](UpdateScene& s) { Entries(s, WithRevisionFile("2147483648\r\n")); },
     "The downloaded package is damaged: Pelk/revision holds no valid revision number."},
    {"revision_other_than_the_one_offered", [](UpdateScene& s) { Entries(s, WithRevisionFile("4\r\n")); },
     "The downloaded package holds Pelk revision 0004, but the server offered revision 0005."},
    {"revision_zero", [](UpdateScene& s) { Entries(s, WithRevisionFile("0\r\n")); },
     "The downloaded package holds Pelk revision 0000, but the server offered revision 0005."},
    {"stream_of_the_startup_script", [](UpdateScene& s) { Entries(s, With({File("Support/acad.lsp:x", "")})); },
     "The downloaded package is unsafe: Support/acad.lsp:x: the name acad.lsp:x holds the character :"},
    {"acad_exe_with_a_trailing_dot", [](UpdateScene& s) { Entries(s, With({File("acad.exe.", "x")})); },
     "The downloaded package is unsafe: acad.exe.: the name acad.exe. ends in a blank or a dot."},
    {"short_name_of_a_launcher_file", [](UpdateScene& s) { Entries(s, With({File("PELK-L~1.EXE", "x")})); },
     "The downloaded package is unsafe: PELK-L~1.EXE: the name PELK-L~1.EXE has the form of a short name"},
    {"file_list_names_acad_exe", [](UpdateScene& s) { Entries(s, WithFileList("\\Pelk\\revision\r\n\\acad.exe\r\n")); },
     "The downloaded package's file list names \\acad.exe, which is not part of Pelk."},
    {"file_list_names_the_startup_script",
     [](UpdateScene& s) { Entries(s, WithFileList("\\Support\\.\\acad.lsp")); },
     "The downloaded package's file list names \\Support\\.\\acad.lsp, which is not part of Pelk."},
    {"file_list_names_a_launcher_module",
     [](UpdateScene& s) { Entries(s, WithFileList("\\" PELK_TEST_MODULE "\r\n")); },
     "The downloaded package's file list names \\" PELK_TEST_MODULE ", which is not part of Pelk."},
    {"file_list_names_the_launchers_log",
     [](UpdateScene& s) { Entries(s, WithFileList("\\Pelk\\revision\r\n\\Pelk-launcher.log\r\n")); },
     "The downloaded package's file list names \\Pelk-launcher.log, which is not part of Pelk."},
    {"file_list_names_a_file_the_package_does_not_hold",
     [](UpdateScene& s) { Entries(s, WithFileList("\\Pelk\\revision\r\n\\Support\\other.lsp\r\n")); },
     "The downloaded package's file list names \\Support\\other.lsp, which the package does not hold."},
    {"file_list_names_a_folder_the_package_does_not_have",
     [](UpdateScene& s) { Entries(s, WithFileList("\\Pelk\\revision\r\n\\Pelk\\tools\\\r\n")); },
     "The downloaded package's file list names \\Pelk\\tools\\, which the package does not hold."},
    {"file_list_names_a_folder_of_the_package_as_a_file",
     [](UpdateScene& s) { Entries(s, WithFileList("\\Pelk\\sub")); },
     "The downloaded package's file list names \\Pelk\\sub, which the package does not hold."},
    {"file_list_names_a_file_of_the_package_as_a_folder",
     [](UpdateScene& s) { Entries(s, WithFileList("\\Pelk\\Pelk.lsp\\")); },
     "The downloaded package's file list names \\Pelk\\Pelk.lsp\\, which the package does not hold."},
    {"file_list_line_without_its_leading_backslash",
     [](UpdateScene& s) { Entries(s, WithFileList("Pelk\\Pelk.lsp\r\n")); },
     "The downloaded package's file list names Pelk\\Pelk.lsp, which the package does not hold."},
    {"name_that_is_not_utf8",
     [](UpdateScene& s) { Entries(s, With({test::Unflagged(File("Pelk/\xE9t\xE9.lsp", "x"))})); },
     "The downloaded package is unsafe: Pelk/\\xE9t\\xE9.lsp has a name that is not valid UTF-8."},
    {"folder_of_the_package_is_a_link_in_the_autocad_folder", [](UpdateScene& s) {
       // Pelk/sub in the AutoCAD folder becomes a link to the folder beside it, so unpacking a.lsp
       // through it would land beside; plantsLinks is set so it skips where links cannot be made.
       test::MakeSymbolicLink(s.beside.path(), s.app.Native("Pelk/sub"));
       Entries(s, UpdateScene::SoundPackage());
     },
     "The downloaded package cannot be put in place: Pelk/sub is in the way in the AutoCAD folder.", true},
    {"file_of_the_package_is_a_folder_in_the_autocad_folder", [](UpdateScene& s) {
       // A folder stands where the package's file would go.
       s.app.MakeFolder("Pelk/sub/a.lsp");
       Entries(s, UpdateScene::SoundPackage());
     },
     "The downloaded package cannot be put in place: Pelk/sub/a.lsp is in the way in the AutoCAD folder."},
    {"file_of_the_package_is_a_link_in_the_autocad_folder", [](UpdateScene& s) {
       s.app.MakeFolder("Pelk/sub");
       // The file's place is taken by a link to a file beside the AutoCAD folder, inside a real
       // Pelk/sub folder.
       test::MakeSymbolicLink(s.beside.Native("victim.txt"), s.app.Native("Pelk/sub/a.lsp"));
       Entries(s, UpdateScene::SoundPackage());
     },
     "The downloaded package cannot be put in place: Pelk/sub/a.lsp is in the way in the AutoCAD folder.", true},
    {"replaces_a_file_of_autocad", [](UpdateScene& s) {
       // acad.dll already exists and the installed list does not name it, so the package may not
       // overwrite it.
       s.app.Write("acad.dll", "AutoCAD's own");
       Entries(s, With({File("acad.dll", "not AutoCAD's")}));
     },
     "The downloaded package would replace acad.dll in the AutoCAD folder, which the installed file list does "
     "not name."},
    {"replaces_another_support_script", [](UpdateScene& s) {
       // Same rule for a support script: present, unnamed by the installed list, so refused; the
       // RevisionChange case that lists it is accepted.
       s.app.Write("Support/other.lsp", "(setq b 2)");
       Entries(s, With({File("Support/other.lsp", "(command \"_quit\")")}));
     },
     "The downloaded package would replace Support\\other.lsp in the AutoCAD folder, which the installed file "
     "list does not name."},
    {"carries_acad_exe", [](UpdateScene& s) { Entries(s, With({File("acad.exe", "not AutoCAD")})); },
     "The downloaded package would replace acad.exe, which is not part of Pelk."},
    {"carries_the_startup_script",
     [](UpdateScene& s) { Entries(s, With({File("Support\\acad.lsp", "(command \"_quit\")")})); },
     "The downloaded package would replace Support\\acad.lsp, which is not part of Pelk."},
    {"carries_a_launcher_module", [](UpdateScene& s) { Entries(s, With({File("./" PELK_TEST_MODULE, "x")})); },
     "The downloaded package would replace ./" PELK_TEST_MODULE ", which is not part of Pelk."},
    {"carries_the_web_dialog_program",
     [](UpdateScene& s) { Entries(s, With({File(PELK_TEST_DIALOG_PROGRAM, "#!/bin/sh")})); },
     "The downloaded package would replace " PELK_TEST_DIALOG_PROGRAM ", which is not part of Pelk."},
};

class HostilePackageTest : public ::testing::TestWithParam<HostileCase> {};

// A package that fails any check changes nothing, in the AutoCAD folder or
// beside it; the package and every temporary file are gone; one box says
// what is wrong; the launcher stays open.
TEST_P(HostilePackageTest, IsRejectedWithOneBoxAndChangesNothing) {
  // Link cases skip where symbolic links cannot be made; every other case runs.
  if (GetParam().plantsLinks) PELK_SKIP_WITHOUT_SYMBOLIC_LINKS();
  UpdateScene scene;
  GetParam().publish(scene);

  // Two boxes: the update question, then the refusal with style 16 and title "Package Check".
  ExpectRefusedAndNothingChanged(scene, 2, {GetParam().box, 16, "Package Check"});
}

// Case names become test names, so each has to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Packages, HostilePackageTest, ::testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RevisionChange {
  const char* name;
  std::vector<ZipEntry> extra;  // beside the sound package's entries
  const char* path;             // in the AutoCAD folder afterwards
  const char* content;
  // By default nothing is arranged before publishing.
  std::function<void(UpdateScene& scene)> arrange = [](UpdateScene&) {};
};
void PrintTo(const RevisionChange& c, std::ostream* out) { *out << c.name; }

class RevisionChangeTest : public ::testing::TestWithParam<RevisionChange> {};

// What stands in the new revision's way is no obstacle when the installed
// file list takes it away.
TEST_P(RevisionChangeTest, ReplacesWhatTheInstalledListRemoves) {
  UpdateScene scene;
  // Arranging runs before publishing so it can change the installed files and their list first.
  GetParam().arrange(scene);
  scene.Publish(With(GetParam().extra));

  const std::vector<test::ShownBox> boxes = scene.RunUpdate(FileSystem::Default());

  EXPECT_EQ(boxes.size(), 1u) << "only the update question: " << ::testing::PrintToString(boxes);
  // The sound package's revision 5 is in place.
  EXPECT_EQ(scene.app.Read("Pelk/revision"), "5\r\n");
  EXPECT_EQ(scene.app.Read(GetParam().path), GetParam().content);
}

// The first two cases turn a path the old revision installed as a file into a folder and a listed
// folder into a file; the third names Support/other.lsp in the installed list, which lets the
// package replace it.
INSTANTIATE_TEST_SUITE_P(
    Changes, RevisionChangeTest,
    ::testing::Values(RevisionChange{"a_listed_file_becomes_a_folder", {File("Pelk/tools/draw.lsp/new.lsp", "n")},
                                     "Pelk/tools/draw.lsp/new.lsp", "n"},
                      RevisionChange{"a_listed_folder_becomes_a_file", {File("Pelk/tools/icons", "i")},
                                     "Pelk/tools/icons", "i"},
                      RevisionChange{"a_file_outside_pelk_named_by_the_installed_list",
                                     {File("Support/other.lsp", "new")}, "Support/other.lsp", "new",
                                     [](UpdateScene& s) {
                                       s.app.Write("Support/other.lsp", "old");
                                       // Adds a line in the list's own form: leading backslash,
                                       // backslash separators, CRLF.
                                       s.app.Write("Pelk/files", s.app.Read("Pelk/files") + "\\Support\\other.lsp\r\n");
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// The old revision's files all go although one of its folders stays for
// what the user put there; the update completes and says what stayed.
TEST(KeptFolderTest, AListedFolderHoldingAHiddenFileStaysAndTheUpdateCompletes) {
  UpdateScene scene;
  // A file the installed list does not name, inside a listed folder.
  scene.app.Write("Pelk/tools/icons/.keep", "");

  const std::vector<test::ShownBox> boxes = scene.RunUpdate(FileSystem::Default());

  EXPECT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
  EXPECT_EQ(scene.app.Read("Pelk/revision"), "5\r\n");
  // Listed relative to Pelk/tools: only icons and its file remain; folders end in '/'.
  EXPECT_EQ(test::TreeListing(scene.app, "Pelk/tools"), (std::vector<std::string>{"icons/", "icons/.keep"}));
  const std::vector<std::string> removal(scene.status.begin() + 5, scene.status.begin() + 10);
  EXPECT_EQ(removal, (std::vector<std::string>{"Some files could not be deleted from the Pelk folder.",
                                               "Pelk files deleted.",
                                               "Folder kept: \\Pelk\\tools\\ holds files that Pelk did not install.",
                                               "Folder kept: \\Pelk\\tools\\icons\\ holds files that Pelk did not install.",
                                               "Deleting files ..."}));
}

struct UnusableSupport {
  const char* name;
  std::function<void(UpdateScene& scene)> arrange;
  std::string box;  // the start of the box's text
  bool plantsLinks = false;
  // 1 when the problem is found before the update question is asked, as for the linked Support
  // folder.
  std::size_t boxes = 2;  // with the update question, unless found before it
};
void PrintTo(const UnusableSupport& c, std::ostream* out) { *out << c.name; }

class UnusableSupportTest : public ::testing::TestWithParam<UnusableSupport> {};

// Found before the installation is touched, with one box; the launcher
// stays open.
TEST_P(UnusableSupportTest, IsRefusedBeforeAnythingChanges) {
  if (GetParam().plantsLinks) PELK_SKIP_WITHOUT_SYMBOLIC_LINKS();
  UpdateScene scene;
  GetParam().arrange(scene);

  // Style 48 and title "Pelk Launcher", unlike the package refusals.
  ExpectRefusedAndNothingChanged(scene, GetParam().boxes, {GetParam().box, 48, "Pelk Launcher"});
}

INSTANTIATE_TEST_SUITE_P(
    Support, UnusableSupportTest,
    ::testing::Values(
        UnusableSupport{"support_folder_is_missing",
                        [](UpdateScene& s) { std::filesystem::remove_all(s.app.Native("Support")); },
                        "AutoCAD's support folder Support is missing."},
        UnusableSupport{"support_folder_is_a_link", [](UpdateScene& s) {
                          // Support is moved beside the AutoCAD folder and linked back, so its
                          // contents are still reachable through the link.
                          std::filesystem::rename(s.app.Native("Support"), s.beside.Native("Support"));
                          test::MakeSymbolicLink(s.beside.Native("Support"), s.app.Native("Support"));
                        },
                        "AutoCAD's support folder Support is a symbolic link.", true, 1},
        UnusableSupport{"startup_script_is_a_folder", [](UpdateScene& s) {
                          std::filesystem::remove(s.app.Native("Support/acad.lsp"));
                          s.app.MakeFolder("Support/acad.lsp");
                        },
                        "AutoCAD's start-up script Support\\acad.lsp is a folder."}),
    [](const auto& info) { return std::string(info.param.name); });

// The unaltered package installs with only the update question; ExpectRevision5Complete checks the
// result.
TEST(SoundPackageTest, InstallsCompleteWithItsRevisionFileLast) {
  UpdateScene scene;
  const std::vector<test::ShownBox> boxes = scene.RunUpdate(FileSystem::Default());
  EXPECT_EQ(boxes.size(), 1u) << "only the update question";
  scene.ExpectRevision5Complete();
}

struct AcceptedCase {
  const char* name;
  std::vector<ZipEntry> entries;
  // Names are checked with the exact bytes the package gives them, not the list's spelling.
  std::vector<std::string> installed;  // files expected in the AutoCAD folder, with their names' bytes
  bool needsCaseBlindNames = false;    // on a system that compares names regardless of case only
};
void PrintTo(const AcceptedCase& c, std::ostream* out) { *out << c.name; }

// The sound package's own list: one CRLF line per file or folder, folders ending in a backslash.
const char kSoundList[] = "\\Pelk\\sub\\a.lsp\r\n\\Pelk\\sub\\\r\n\\Pelk\\Pelk.lsp\r\n\\Pelk\\revision\r\n";

// The sound package with files added, and named in its file list.
std::vector<ZipEntry> WithListed(const std::vector<ZipEntry>& files) {
  // Each added entry becomes a list line with a leading backslash and backslashes for slashes,
  // e.g. "Pelk/x.lsp" becomes "\Pelk\x.lsp" plus CRLF.
  std::string list = kSoundList;
  for (const ZipEntry& file : files) {
    std::string line = "\\" + file.name;
    std::replace(line.begin(), line.end(), '/', '\\');
    list += line + "\r\n";
  }
  // The list is replaced first, then the files are appended after it.
  return Plus(WithFileList(list), files);
}

// The cases: a package built from scratch where Pelk/sub exists only through a.lsp's path; list
// lines with ".", doubled and forward separators, an empty line and a last line without CRLF;
// names with and without the UTF-8 flag; and a list in other letter case.
const AcceptedCase kAcceptedCases[] = {
    {"folders_named_by_their_entries_alone",
     {File("Pelk/revision", "5\r\n"), File("Pelk/Pelk.lsp", "(princ)"), File("Pelk/sub/a.lsp", "a"),
      File("Pelk/files", kSoundList)},
     {"Pelk/sub/a.lsp"}},
    {"list_lines_with_dot_parts_doubled_and_forward_separators",
     WithFileList("\\Pelk\\.\\sub\\\\a.lsp\r\n\\Pelk/sub\\\r\n\\Pelk\\\r\n\\Pelk\\Pelk.lsp\r\n\r\n\\Pelk\\revision"),
     {"Pelk/sub/a.lsp"}},
    {"utf8_names_with_and_without_the_flag",
     WithListed({test::Unflagged(File("Pelk/\xC3\xA9t\xC3\xA9.lsp", "e")), File("Pelk/\xC3\xB1.lsp", "n")}),
     {"Pelk/\xC3\xA9t\xC3\xA9.lsp", "Pelk/\xC3\xB1.lsp"}},
    {"list_in_another_letter_case",
     Plus(WithFileList("\\PELK\\SUB\\A.LSP\r\n\\pelk\\sub\\\r\n\\Pelk\\\xC3\x89T\xC3\x89.lsp\r\n\\Pelk\\REVISION"),
          {File("Pelk/\xC3\xA9t\xC3\xA9.lsp", "e")}),
     {"Pelk/sub/a.lsp"},
     true},
};

class AcceptedPackageTest : public ::testing::TestWithParam<AcceptedCase> {};

// A package whose names are UTF-8 and whose file list names only its own
// entries, however the list spells them, is installed, each file under the
// name the package gives it.
TEST_P(AcceptedPackageTest, IsInstalledUnderItsOwnNames) {
  // Case-blind comparison is needed only by the letter-case case; where "PELK" and "Pelk" differ
  // it is skipped.
  if (GetParam().needsCaseBlindNames && !SameFileName("PELK", "Pelk")) GTEST_SKIP() << "names differ in case here";
  UpdateScene scene;
  scene.Publish(GetParam().entries);

  const std::vector<test::ShownBox> boxes = scene.RunUpdate(FileSystem::Default());

  EXPECT_EQ(boxes.size(), 1u) << "only the update question: " << ::testing::PrintToString(boxes);
  EXPECT_EQ(scene.app.Read("Pelk/revision"), "5\r\n");
  // Each expected name has to exist under its exact bytes.
  for (const std::string& file : GetParam().installed) EXPECT_TRUE(scene.app.Exists(file)) << file;
}

INSTANTIATE_TEST_SUITE_P(Packages, AcceptedPackageTest, ::testing::ValuesIn(kAcceptedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
